// Arbitrary bytes as a filter file: the reader must stop with a message or
// give nine coefficients within -512..512, and what it read must come back
// unchanged through the writer's text.
#include "editing/core/filter_file.h"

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
    using namespace bildax::editing;
    const Filterlesung lesung =
        lies_filtertext(std::string_view(reinterpret_cast<const char*>(data), size));
    check(lesung.werte.size() <= 9);
    check(lesung.fehler.has_value() == (lesung.werte.size() < 9));
    check(!lesung.fehler || !lesung.fehler->empty());
    for (const int w : lesung.werte) {
        check(w >= kFilterwertMin && w <= kFilterwertMax);
    }
    if (!lesung.fehler) {
        std::array<int, 9> matrix{};
        std::copy(lesung.werte.begin(), lesung.werte.end(), matrix.begin());
        const Filterlesung wieder = lies_filtertext(filtertext(matrix));
        check(!wieder.fehler && wieder.werte == lesung.werte);
    }
    return 0;
}
