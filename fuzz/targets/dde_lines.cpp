// Arbitrary bytes as a received execute: the splitter keeps its bounds and
// gives lines that survive the wire form unchanged, and the answer handlers
// of the main window and the keyword search always release the lock and
// their one-at-a-time guard.
#include "dblink/fake_link.h"
#include "dblink/search_link.h"
#include "dblink/viewer_link.h"
#include "platform/dde/dde_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace dde = bildax::dde;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto lines = dde::splitWireText(text);
    check(lines.size() <= dde::kMaxLines);
    std::size_t wireSize = 1;
    for (const auto& line : lines) {
        check(dde::carriable(line));
        check(dde::firstChars(line, dde::kMaxLineChars) == line);
        wireSize += line.size() + 2;
    }
    if (wireSize <= dde::kReadLimit) {
        check(dde::splitWireText(dde::toWireForm(lines)) == lines);
    }

    bildax::test::FakeViewerHost viewerHost;
    bildax::test::FakeClientLink link;
    bildax::OneAtATime peerBoxes;
    bildax::dblink::ViewerLink viewer(viewerHost, link, peerBoxes);
    viewer.BILDAX12ExecuteMacro(lines);
    check(!viewerHost.locked && viewerHost.events.size() <= 3 && link.calls.empty() &&
          !peerBoxes.running());

    bildax::test::FakeSearchHost searchHost;
    bildax::dblink::SearchLink search(searchHost, link, peerBoxes);
    search.BILDAX12aExecuteMacro(lines);
    check(searchHost.hits.size() <= lines.size() && searchHost.events.size() <= 2 &&
          link.calls.empty() && !peerBoxes.running());
    return 0;
}
