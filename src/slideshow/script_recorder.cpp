/*
 * Gathers script lines in memory while a show runs and writes them out in one go at its end.
 */
#include "slideshow/script_recorder.h"

#include "common/atomic_file.h"
#include "slideshow/script_file.h"

namespace bildax::slideshow {

void ScriptRecorder::record(std::string line) {
    // The setting is read for each line, so switching it during a show records only part of it.
    if (host_.setting(ShowSetting::ImmerSkript)) {
        lines_.push_back(std::move(line));
    }
}

std::filesystem::path ScriptRecorder::file() const { return host_.programFolder() / kFileName; }

bool ScriptRecorder::write() const { return writeFileAtomically(file(), joinScriptLines(lines_)); }

} // namespace bildax::slideshow
