/*
 * Checks that lastNameComponent keeps the text after the last slash, backslash or colon, and gives
 * an empty name where that text is a single or double dot.
 */
#include "common/path_names.h"

#include <gtest/gtest.h>

using bildax::lastNameComponent;

TEST(PathNames, LastComponentDropsFoldersAndDrives) {
    const std::pair<const char*, const char*> cases[] = {
        {"bild.gif", "bild.gif"},
        {"C:\\BILDER\\A.BMP", "A.BMP"},
        {"/etc/passwd", "passwd"},
        {"../../x.jpg", "x.jpg"},
        {"a/b\\c:d.png", "d.png"},
        {"C:", ""},
        {"folder/", ""},
        {"..", ""},
        {"x/.", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(lastNameComponent(in), out) << in;
    }
}
