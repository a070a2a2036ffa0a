// Arbitrary bytes as a script file: the runner ends with the window unlocked,
// opens only names without blanks, sets only effects 0 to 41, and the editor's
// view of every line gives back its bytes.
#include "slideshow/fake_slideshow_host.h"
#include "slideshow/script_file.h"
#include "slideshow/script_runner.h"
#include "slideshow/script_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bildax::slideshow;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = splitScriptLines(bytes);

    test::FakeSlideshowHost host;
    // A key now and then, so that stops come at every kind of line.
    if (size > 0 && data[0] % 3 == 0) {
        host.typeKeyAt(data[0] * 1000);
    }
    ScriptRunner(host).run(lines);
    check(!host.locked && host.locks == 1 && host.unlocks == 1);
    check(host.messages.size() <= 1);
    for (const auto& opened : host.opened) {
        const std::string_view name = opened.name;
        check(!name.empty() && name.find(' ', name.rfind('/')) == std::string_view::npos);
        check(opened.effect >= 0 && opened.effect <= kLastEffect);
    }
    for (const std::string& event : host.events) {
        if (event.starts_with("effect:")) {
            const int effect = std::stoi(event.substr(7));
            check(effect >= 0 && effect <= kLastEffect);
        }
    }

    for (const std::string& line : lines) {
        check(textToScriptLine(scriptLineToText(line)) == line);
    }
    return 0;
}
