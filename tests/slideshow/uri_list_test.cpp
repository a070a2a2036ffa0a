// File names from text/uri-list drops.
#include "slideshow/uri_list.h"

#include <gtest/gtest.h>

namespace bildax::slideshow {
namespace {

using Names = std::vector<std::string>;

// Escapes are decoded byte by byte with no regard to UTF-8, so %C4 gives the lone byte 0xC4. %zz
// and the %4 before the dot lack two hex digits and stay as they are. A line that yields no name
// drops out alone: after a%00b.jpg the list still gets /ok.jpg.
TEST(UriList, LocalFilesInDropOrder) {
    const struct {
        const char* what;
        std::string bytes;
        Names names;
    } cases[] = {
        {"two files, CR LF",
         "file:///home/a/b.jpg\r\nfile:///home/a/c.jpg\r\n",
         {"/home/a/b.jpg", "/home/a/c.jpg"}},
        {"LF and no final line end", "file:///x.jpg\nfile:///y.jpg", {"/x.jpg", "/y.jpg"}},
        {"percent-encoded bytes, UTF-8 or not",
         "file:///home/j%C3%B6rg/%C4pfel%20rot.jpg\r\n",
         {"/home/j\xC3\xB6rg/\xC4pfel rot.jpg"}},
        {"localhost and an upper-case scheme", "FILE://LocalHost/a.jpg\r\n", {"/a.jpg"}},
        {"the short form", "file:/a.jpg\r\n", {"/a.jpg"}},
        {"comments, blank lines, blanks around",
         "# von Dolphin\r\n\r\n  file:///a.jpg \r\n",
         {"/a.jpg"}},
        {"other schemes and hosts are no local files",
         "http://host/a.jpg\r\nfile://rechner/a.jpg\r\nsmb://x/y\r\n",
         {}},
        {"relative and empty paths", "file:a.jpg\r\nfile://\r\nfile:\r\n", {}},
        {"query and fragment are cut",
         "file:///a.jpg?x=1\r\nfile:///b.jpg#f\r\n",
         {"/a.jpg", "/b.jpg"}},
        {"a bad escape stays as written", "file:///a%zz%4.jpg\r\n", {"/a%zz%4.jpg"}},
        {"a NUL byte makes no name", "file:///a%00b.jpg\r\nfile:///ok.jpg\r\n", {"/ok.jpg"}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        // The comparison covers order as well as content, so a row fails if names are swapped,
        // doubled or added; c.what tells which row it was.
        EXPECT_EQ(localFilesFromUriList(c.bytes), c.names) << c.what;
    }
}

} // namespace
} // namespace bildax::slideshow
