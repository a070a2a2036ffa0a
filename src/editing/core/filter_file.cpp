/*
 * Writes nine matrix coefficients as text and reads them back, reporting failures as messages for
 * the user. Reading loads the whole file, splits it into lines and stops at the first bad one,
 * keeping the values read before it. Callers must therefore check fehler before counting on nine
 * values. The limits apply on reading only; filtertext() writes its values as given.
 */
#include "editing/core/filter_file.h"

#include "common/atomic_file.h"
#include "common/file_io.h"

#include <algorithm>
#include <cstdint>

namespace bildax::editing {
namespace {

constexpr const char* kListenindex = "Listenindex außerhalb des zulässigen Bereichs";
constexpr const char* kKeinFilter = "Kein gültiger Filter";

// The text's lines: a line ends at CR LF, LF or CR; a last line without an
// end counts, an end at the very end starts no further line.
std::vector<std::string_view> zeilen(std::string_view text) {
    // The views point into text and are valid only as long as its characters are.
    std::vector<std::string_view> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        result.push_back(text.substr(start));
    }
    return result;
}

// A whole line as a 32-bit integer: blanks, an optional sign, digits.
std::optional<std::int32_t> ganzzahl(std::string_view zeile) {
    std::size_t i = 0;
    while (i < zeile.size() && zeile[i] == ' ') {
        ++i;
    }
    bool negativ = false;
    if (i < zeile.size() && (zeile[i] == '+' || zeile[i] == '-')) {
        negativ = zeile[i] == '-';
        ++i;
    }
    const std::string_view ziffern = zeile.substr(i);
    // all_of is true for an empty range, so a blank line or a lone sign needs its own test. A
    // trailing blank fails too, as in "12 ".
    if (ziffern.empty() ||
        !std::all_of(ziffern.begin(), ziffern.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t wert = 0;
    for (const char c : ziffern) {
        wert = wert * 10 + (c - '0');
        // Checked after each digit, so a long row of digits cannot overflow the 64 bits. The extra
        // 1 lets 2147483648 through for the negative case; without a minus sign the range test
        // below turns it down.
        if (wert > std::int64_t{INT32_MAX} + 1) {
            return std::nullopt;
        }
    }
    if (negativ) {
        wert = -wert;
    }
    if (wert > INT32_MAX || wert < INT32_MIN) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(wert);
}

} // namespace

std::string filtertext(const std::array<int, 9>& werte) {
    std::string text(kFilterMagie);
    text += "\r\n";
    for (const int w : werte) {
        text += std::to_string(w);
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> schreibe_filterdatei(const std::string& datei,
                                                const std::array<int, 9>& werte) {
    if (writeFileAtomically(datei, filtertext(werte))) {
        return std::nullopt;
    }
    return "Kann Datei " + datei + " nicht erstellen";
}

Filterlesung lies_filtertext(std::string_view text) {
    Filterlesung lesung;
    const std::vector<std::string_view> z = zeilen(text);
    if (z.empty()) {
        lesung.fehler = kListenindex;
        return lesung;
    }
    // Compared byte for byte, so even a blank before or after the word fails.
    if (z[0] != kFilterMagie) {
        lesung.fehler = kKeinFilter;
        return lesung;
    }
    for (std::size_t i = 1; i <= 9; ++i) {
        // Tested before z[i] is read. A file with only five coefficients returns those five
        // together with the message.
        if (i >= z.size()) {
            lesung.fehler = kListenindex;
            return lesung;
        }
        const std::optional<std::int32_t> wert = ganzzahl(z[i]);
        if (!wert) {
            lesung.fehler = "'" + std::string(z[i]) + "' ist kein gültiger Integerwert";
            return lesung;
        }
        // A value out of range is no failure: 600 is taken as 512 and reading goes on.
        lesung.werte.push_back(std::clamp<int>(*wert, kFilterwertMin, kFilterwertMax));
    }
    return lesung;
}

Filterlesung lies_filterdatei(const std::string& datei) {
    const FileBytes inhalt = readWholeFile(datei);
    if (!inhalt.bytes) {
        Filterlesung lesung;
        lesung.fehler = "Kann Datei " + datei + " nicht öffnen";
        return lesung;
    }
    // inhalt outlives the call, and the result holds its own numbers and strings, so no view into
    // the bytes escapes.
    return lies_filtertext(*inhalt.bytes);
}

} // namespace bildax::editing
