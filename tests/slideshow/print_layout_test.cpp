// Pages of a printed script.
#include "slideshow/print_layout.h"

#include <gtest/gtest.h>

namespace bildax::slideshow {
namespace {

TEST(PrintLayout, LinesPerPageNeverZero) {
    EXPECT_EQ(linesPerPage(1000, 50), 20);
    EXPECT_EQ(linesPerPage(1049, 50), 20);
    EXPECT_EQ(linesPerPage(30, 50), 1);
    EXPECT_EQ(linesPerPage(0, 50), 1);
    EXPECT_EQ(linesPerPage(1000, 0), 1);
}

TEST(PrintLayout, NoEmptyLastPage) {
    EXPECT_EQ(pageCount(40, 20), 2u); // exactly two pages of lines
    EXPECT_EQ(pageCount(41, 20), 3u);
    EXPECT_EQ(pageCount(39, 20), 2u);
    EXPECT_EQ(pageCount(1, 20), 1u);
    EXPECT_EQ(pageCount(0, 20), 1u);
    EXPECT_EQ(pageCount(5, 0), 5u);
}

} // namespace
} // namespace bildax::slideshow
