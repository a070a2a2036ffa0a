#include "editing/core/filter_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace bildax;
using namespace bildax::editing;

TEST(FilterFile, WritesTenLinesAndReadsThemBack) {
    const test::TempDir dir;
    const std::string file = dir.file("kanten.fil");
    const std::array<int, 9> matrix = {0, -1, 0, -1, 5, -1, 0, -1, 0};
    ASSERT_EQ(schreibe_filterdatei(file, matrix), std::nullopt);
    EXPECT_EQ(test::readFile(file),
              "FILTERDATEI\r\n0\r\n-1\r\n0\r\n-1\r\n5\r\n-1\r\n0\r\n-1\r\n0\r\n");
    const Filterlesung lesung = lies_filterdatei(file);
    EXPECT_EQ(lesung.fehler, std::nullopt);
    EXPECT_EQ(lesung.werte, std::vector<int>(matrix.begin(), matrix.end()));

    // Replaced without a question.
    ASSERT_EQ(schreibe_filterdatei(file, {512, -512, 1, 2, 3, 4, 5, 6, 7}), std::nullopt);
    EXPECT_EQ(lies_filterdatei(file).werte, (std::vector<int>{512, -512, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(FilterFile, ReadsAsFarAsItCanAndNamesTheFailure) {
    const std::string listenindex = "Listenindex außerhalb des zulässigen Bereichs";
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> werte;
        std::optional<std::string> fehler;
    };
    const Case cases[] = {
        {"LF line ends", "FILTERDATEI\n1\n2\n3\n4\n5\n6\n7\n8\n9", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
        {"CR line ends",
         "FILTERDATEI\r1\r2\r3\r4\r5\r6\r7\r8\r9\r",
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {}},
        {"beyond the limits",
         "FILTERDATEI\r\n1000\r\n-1000\r\n513\r\n-513\r\n0\r\n0\r\n0\r\n0\r\n0\r\n",
         {512, -512, 512, -512, 0, 0, 0, 0, 0},
         {}},
        {"eleven lines and more",
         "FILTERDATEI\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\nnonsense\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {}},
        {"sign and leading blanks",
         "FILTERDATEI\n+7\n  -3\n0\n0\n0\n0\n0\n0\n-0\n",
         {7, -3, 0, 0, 0, 0, 0, 0, 0},
         {}},
        {"magic word in small letters",
         "filterdatei\n1\n2\n3\n4\n5\n6\n7\n8\n9\n",
         {},
         "Kein gültiger Filter"},
        {"magic word with a blank",
         "FILTERDATEI \n1\n2\n3\n4\n5\n6\n7\n8\n9\n",
         {},
         "Kein gültiger Filter"},
        {"empty file", "", {}, listenindex},
        {"only the magic word", "FILTERDATEI\r\n", {}, listenindex},
        {"six lines", "FILTERDATEI\n1\n2\n3\n4\n5\n", {1, 2, 3, 4, 5}, listenindex},
        {"a line that is no number",
         "FILTERDATEI\n1\n2\nzwei\n4\n5\n6\n7\n8\n9\n",
         {1, 2},
         "'zwei' ist kein gültiger Integerwert"},
        {"a trailing blank", "FILTERDATEI\n1 \n", {}, "'1 ' ist kein gültiger Integerwert"},
        {"an empty line", "FILTERDATEI\n\n", {}, "'' ist kein gültiger Integerwert"},
        {"a sign alone", "FILTERDATEI\n-\n", {}, "'-' ist kein gültiger Integerwert"},
        {"beyond 32 bits",
         "FILTERDATEI\n4\n2147483648\n",
         {4},
         "'2147483648' ist kein gültiger Integerwert"},
        {"the least 32-bit number", "FILTERDATEI\n-2147483648\n", {-512}, listenindex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Filterlesung lesung = lies_filtertext(c.text);
        EXPECT_EQ(lesung.werte, c.werte);
        EXPECT_EQ(lesung.fehler, c.fehler);
    }
}

TEST(FilterFile, FilesThatCannotBeOpenedOrWritten) {
    const test::TempDir dir;
    const std::string missing = dir.file("fehlt.fil");
    const Filterlesung lesung = lies_filterdatei(missing);
    EXPECT_TRUE(lesung.werte.empty());
    EXPECT_EQ(lesung.fehler, "Kann Datei " + missing + " nicht öffnen");
    EXPECT_EQ(lies_filterdatei(dir.str()).fehler, "Kann Datei " + dir.str() + " nicht öffnen");

    const std::string nowhere = dir.file("fehlt/neu.fil");
    EXPECT_EQ(schreibe_filterdatei(nowhere, {}), "Kann Datei " + nowhere + " nicht erstellen");
}
