/*
 * Turns the tips file into a list of UTF-8 lines and selects the index of the tip to show.
 * readTips loads the bytes and passes them to splitTips, which converts the encoding first, then
 * cuts lines and limits their length. chooseTip works on numbers alone and takes its randomness
 * from the caller.
 */
#include "common/tips_file.h"

#include "common/ansi_text.h"
#include "common/file_io.h"

namespace bildax {

namespace {

// The text cut after `limit` UTF-8 characters (continuation bytes do not
// count, so a character is never split).
std::string cutCharacters(std::string_view line, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // The cut falls on the first byte of the character after the limit: with limit 2, "aäb" is
        // cut at index 3, keeping both bytes of the "ä".
        if ((byte & 0xC0u) != 0x80u && ++characters > limit) {
            return std::string(line.substr(0, i));
        }
    }
    return std::string(line);
}

} // namespace

std::filesystem::path tipsFile(const std::filesystem::path& programmOrdner) {
    return programmOrdner / "tricklst.trx";
}

std::vector<std::string> splitTips(std::string_view bytes) {
    const std::string utf8 = utf8OrCp1252(bytes);
    std::string_view text = utf8;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<std::string> tips;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            tips.push_back(cutCharacters(text.substr(start), kMaxTipLength));
            break;
        }
        tips.push_back(cutCharacters(text.substr(start, end - start), kMaxTipLength));
        start = end + 1;
        // CR LF counts as one line end, but an empty line still gives an empty tip, so the tips
        // after it keep their numbers.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return tips;
}

std::optional<std::vector<std::string>> readTips(const std::filesystem::path& file) {
    const FileBytes bytes = readWholeFile(file);
    if (!bytes.bytes) {
        return std::nullopt;
    }
    return splitTips(*bytes.bytes);
}

int chooseTip(int tipNummer, int last, int count, const RandomBelow& random) {
    if (count <= 0) {
        return tipNummer;
    }
    if (tipNummer != last && tipNummer >= 0 && tipNummer < count) {
        return tipNummer;
    }
    // Tips 0 to count - 2, without last.
    const int range = count > 1 ? count - 1 : 1;
    const bool lastInRange = last >= 0 && last < range;
    const int candidates = range - (lastInRange ? 1 : 0);
    // With count 2 and last 0 no candidate is left; returning here keeps random from being called
    // with 0.
    if (candidates <= 0) {
        return 0;
    }
    int pick = random(candidates);
    // With count 5 and last 1 there are three candidates, and the picks 0, 1, 2 become 0, 2, 3.
    if (lastInRange && pick >= last) {
        ++pick; // skip over last
    }
    return pick;
}

} // namespace bildax
