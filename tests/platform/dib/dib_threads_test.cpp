#include "platform/dib/dib.h"
#include "platform/dib/dib_fixtures.h"
#include "platform/dib/dib_internal.h"

#include <gtest/gtest.h>

#include <functional>

using namespace bildax;
using namespace bildax::dib;
using namespace bildax::dib::fixtures;

namespace {

// Runs an operation once on one thread and once split over several threads
// (with a tiny amount of work per thread, so that small pictures are split).
std::pair<Owned, Owned> onOneAndOnMany(const std::function<Handle()>& operation) {
    detail::setThreading(1, 0);
    Owned one(operation());
    detail::setThreading(7, 1);
    Owned many(operation());
    detail::setThreading(0, 0);
    return {std::move(one), std::move(many)};
}

} // namespace

TEST(Threads, SeveralThreadsGiveTheSameResultAsOne) {
    const Owned picture(make24(123, 77, pattern));
    const Owned indexed(makeIndexed(61, 40, 4, {rgb(1, 2, 3), rgb(200, 100, 0), rgb(9, 99, 199)},
                                    [](int x, int y) { return static_cast<unsigned>(x ^ y) % 3; }));
    const SourceRect mirror{123, 77, 0, 0};
    struct Case {
        const char* name;
        std::function<Handle()> operation;
    };
    const Case cases[] = {
        {"shrink", [&] { return STRETCHDIB(picture.get(), 40, 25, nullptr); }},
        {"enlarge", [&] { return STRETCHDIB(picture.get(), 300, 190, nullptr); }},
        {"mirror", [&] { return STRETCHDIB(picture.get(), 123, 77, &mirror); }},
        {"stretch palettised", [&] { return STRETCHDIB(indexed.get(), 90, 17, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [one, many] = onOneAndOnMany(c.operation);
        ASSERT_TRUE(one);
        ASSERT_TRUE(many);
        mem::Lock a(one.get()), b(many.get());
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0);
    }
}
