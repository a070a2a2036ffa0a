// Filter files (*.fil) of the user filter: plain text, each line ended by
// CR LF; line 1 "FILTERDATEI", lines 2 to 10 the nine coefficients of the
// 3 x 3 matrix row by row (top left first), each a decimal integer from -512
// to 512. Lines after the tenth are not read.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bildax::editing {

inline constexpr int kFilterwertMin = -512;
inline constexpr int kFilterwertMax = 512;
inline constexpr std::string_view kFilterMagie = "FILTERDATEI";

// The ten lines of a filter file for the nine coefficients.
std::string filtertext(const std::array<int, 9>& werte);

// Writes the filter file `datei` (an existing one is replaced). nullopt on
// success, else the message "Kann Datei <datei> nicht erstellen"; a file
// that was there then stays as it was.
std::optional<std::string> schreibe_filterdatei(const std::string& datei,
                                                const std::array<int, 9>& werte);

// What reading a filter file gave: the coefficients of lines 2 to 10 in
// order as far as they could be read, each limited to -512..512, and the
// message of the failure that stopped the reading (nullopt: all nine read).
struct Filterlesung {
    std::vector<int> werte;
    std::optional<std::string> fehler;
};

// The messages of a failed reading, by cause:
//   line 1 missing, or fewer than ten lines:
//     "Listenindex außerhalb des zulässigen Bereichs"
//   line 1 not exactly "FILTERDATEI" (case and all): "Kein gültiger Filter"
//   a line 2 to 10 that is no integer: "'<line>' ist kein gültiger Integerwert"
// Lines end at CR LF, LF or CR. An integer is an optional sign and decimal
// digits after optional leading blanks, within 32 bits.
Filterlesung lies_filtertext(std::string_view text);

// The same for a file; "Kann Datei <datei> nicht öffnen" when it cannot be
// read.
Filterlesung lies_filterdatei(const std::string& datei);

} // namespace bildax::editing
