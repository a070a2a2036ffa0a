// The tips file tricklst.trx in the program folder: plain text, one tip per
// line, the first line tip 0. And the rule by which the tips dialog picks
// the tip it shows first. Window-free.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bildax {

// The tips file's name in a program folder.
std::filesystem::path tipsFile(const std::filesystem::path& programmOrdner);

// A tip line holds at most this many characters; longer lines are cut.
inline constexpr std::size_t kMaxTipLength = 255;

// The tips of a tips file's bytes, as UTF-8: the file is read as UTF-8 when
// it is valid UTF-8, else as Windows-1252 (as the older program wrote it).
// Lines end at CR LF, CR or LF; a last line without a line end counts, a
// line end at the very end adds no empty tip; a UTF-8 byte order mark at the
// start is skipped. Each tip is cut after kMaxTipLength characters.
std::vector<std::string> splitTips(std::string_view bytes);

// The tips of a file; nullopt when it is missing or cannot be read.
std::optional<std::vector<std::string>> readTips(const std::filesystem::path& file);

// Random numbers from 0 to bound - 1 (bound >= 1).
using RandomBelow = std::function<int(int bound)>;

// The tip shown first, of `count` tips, when the dialog opens with the
// index `tipNummer` and `last`, the index written when it was last closed:
// tipNummer itself when it differs from last and names a tip; otherwise a
// random tip from 0 to count - 2 other than last (so never the file's last
// tip), and 0 where no such tip exists (one or two tips). With no tips at
// all, tipNummer stays.
int chooseTip(int tipNummer, int last, int count, const RandomBelow& random);

} // namespace bildax
