// Script files (*.sct): text lines in the old platform's ANSI code page, the
// first one holding "SKRIPTFILE BILDAX", then one command word, a blank and
// an argument per line. File names in "SHOW" lines are kept as bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bildax::slideshow {

// What every writer puts in line 0, and what the runner looks for there.
inline constexpr std::string_view kScriptHeader = "SKRIPTFILE BILDAX 1.2d";
inline constexpr std::string_view kHeaderMark = "SKRIPTFILE BILDAX";

// The command words and arguments as bytes ("UNVERÄNDERT" with the code
// page's 0xC4).
inline constexpr std::string_view kShow = "SHOW";
inline constexpr std::string_view kEffekt = "EFFEKT";
inline constexpr std::string_view kWarte = "WARTE";
inline constexpr std::string_view kDocks = "DOCKS";
inline constexpr std::string_view kLoeschen = "LOESCHEN";
inline constexpr std::string_view kEnde = "ENDE";
inline constexpr std::string_view kModusEinmal = "MODUS EINMAL";
inline constexpr std::string_view kDocksAus = "DOCKS AUS";
inline constexpr std::string_view kDocksEin = "DOCKS EIN";
inline constexpr std::string_view kDocksUnveraendert = "DOCKS UNVER\xC4NDERT";

// Highest effect number; the picture control counts every higher one as it.
inline constexpr int kLastEffect = 41;

// The lines of a file: each ends at LF or CR LF (a lone CR stays part of its
// line); a last line without an end counts; an empty file has no lines.
std::vector<std::string> splitScriptLines(std::string_view bytes);

// The lines as a file, each ended by CR LF.
std::string joinScriptLines(const std::vector<std::string>& lines);

// Line 0 holds the header mark anywhere (case-sensitive); false without lines.
bool hasScriptHeader(const std::vector<std::string>& lines);

// A decimal integer with an optional sign that fits 32 bits, and nothing
// else; nullopt otherwise (also for an empty text).
std::optional<std::int32_t> parseScriptNumber(std::string_view text);

// The effect an "EFFEKT" number gives: its low 8 bits, above 41 counting as 41.
int effectFromNumber(std::int32_t number);

} // namespace bildax::slideshow
