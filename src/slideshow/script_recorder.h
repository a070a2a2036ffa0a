// The script recorder `skriptAufzeichnung`: the lines a slide show records,
// written whole to test.sct in the program folder when the show ends.
#pragma once

#include "slideshow/slideshow_host.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bildax::slideshow {

class ScriptRecorder {
public:
    // The recorded script's file name in the program folder.
    static constexpr std::string_view kFileName = "test.sct";

    explicit ScriptRecorder(SlideshowHost& host) : host_(host) {}

    void clear() { lines_.clear(); }
    // Adds the line when [Slideshow] Immer Skript reads true now.
    void record(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }

    // Replaces <program folder>/test.sct with the lines (CR LF after each;
    // an empty file when nothing was recorded), whole or not at all. False
    // when it could not be written; the old file then stays as it was.
    bool write() const;
    std::filesystem::path file() const;

private:
    SlideshowHost& host_;
    std::vector<std::string> lines_;
};

} // namespace bildax::slideshow
