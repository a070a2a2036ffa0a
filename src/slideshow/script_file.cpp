/*
 * Converts between the bytes of a script file and its lines, and reads the header mark and the
 * numbers in them. Text stays in bytes throughout, so no code page matters here. Splitting and the
 * header test serve the runner, joining serves the recorder.
 */
#include "slideshow/script_file.h"

#include <algorithm>
#include <charconv>

namespace bildax::slideshow {

std::vector<std::string> splitScriptLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        std::string_view line =
            bytes.substr(start, end == std::string_view::npos ? bytes.npos : end - start);
        // A CR goes only when an LF followed it; at the very end of the file it belongs to the
        // line.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        // After a final LF, start equals the size and the loop ends, so "a\n" gives one line and
        // no empty second one.
        start = end + 1;
    }
    return lines;
}

std::string joinScriptLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

bool hasScriptHeader(const std::vector<std::string>& lines) {
    return !lines.empty() && lines.front().find(kHeaderMark) != std::string::npos;
}

std::optional<std::int32_t> parseScriptNumber(std::string_view text) {
    // from_chars takes no "+", the platform's conversion does.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        // In "+-5" the plus stays, so that from_chars refuses the text instead of reading -5.
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters as in "12a"; error covers values beyond 32 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

int effectFromNumber(std::int32_t number) {
    // 257 gives 1, 300 gives 44 and so 41, and -1 gives 255 and so 41.
    return std::min(static_cast<int>(static_cast<std::uint32_t>(number) & 0xFFu), kLastEffect);
}

} // namespace bildax::slideshow
