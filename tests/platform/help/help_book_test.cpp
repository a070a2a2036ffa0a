// Finding help pages: books by help file name along the search folders,
// and the German notes for what is missing. Also checks the books that ship
// with the program: a page for every context number the program opens.
#include "platform/help/help_book.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace bildax::help {
namespace {

namespace fs = std::filesystem;

// Gives each test two empty search folders. The folder list is shared by the whole process, so it
// is set before and emptied after every test.
class HelpBook : public ::testing::Test {
protected:
    test::TempDir first{"bildax-help"};
    test::TempDir second{"bildax-help"};

    // The order matters: first is searched before second.
    void SetUp() override { setSearchFolders({first.path(), second.path()}); }
    void TearDown() override { setSearchFolders({}); }

    // Puts a stub page into a book's folder, creating the folder if needed. The tests using it
    // compare paths and notes, so the content is of no account. The book may be a nested path such
    // as hilfe/pikt12v.
    static void page(const test::TempDir& folder, const std::string& book,
                     const std::string& name) {
        fs::create_directories(folder / book);
        test::writeFile(folder / book / name, "<html></html>");
    }
};

TEST_F(HelpBook, BookNamesComeFromTheHelpFileName) {
    EXPECT_EQ(bookName("pikt12v.hlp"), "pikt12v");
    EXPECT_EQ(bookName("PIKT12V.HLP"), "pikt12v");
    // Both kinds of slash separate folders, whatever the platform's own separator is.
    EXPECT_EQ(bookName("c:\\hilfe\\pikt12v.hlp"), "pikt12v");
    EXPECT_EQ(bookName("/usr/share/x/support"), "support");
    // Without this, the name would lead to the folder above a search folder.
    EXPECT_EQ(bookName(".."), "");
    EXPECT_EQ(bookName(""), "");
}

TEST_F(HelpBook, PagesAreFoundInTheFirstFolderThatHasTheBook) {
    page(second, "pikt12v", "index.html");
    page(second, "pikt12v", "70.html");
    page(first, "support", "10.html");
    // first has no pikt12v folder yet, so the search goes on to second.
    EXPECT_EQ(indexPage("pikt12v.hlp").file, second / "pikt12v" / "index.html");
    EXPECT_EQ(contextPage("PIKT12V.HLP", 70).file, second / "pikt12v" / "70.html");
    EXPECT_EQ(contextPage("support.hlp", 10).file, first / "support" / "10.html");
    // A page that is found leaves the note empty; one that is not found has an empty file and a
    // note instead.
    EXPECT_TRUE(contextPage("pikt12v.hlp", 70).missing.empty());

    // The first folder's book hides the second's, also where it lacks a page.
    page(first, "pikt12v", "index.html");
    EXPECT_EQ(indexPage("pikt12v.hlp").file, first / "pikt12v" / "index.html");
    // 70.html still lies in second. The book's folder is settled first and the page is then looked
    // up only there, so pages of two folders never mix.
    EXPECT_TRUE(contextPage("pikt12v.hlp", 70).file.empty());
}

TEST_F(HelpBook, WhatIsMissingIsSaidInGerman) {
    // Gives the book a folder but no index.html, which the cases about the missing contents rely
    // on.
    page(first, "pikt12v", "70.html");
    struct Case {
        Page got;
        const char* expected;
    };
    // The lookups run while this array is filled, so the page above must exist by then. The note
    // depends on how far a lookup got: no folder for the book, a folder without the index, or a
    // folder without the context's page. A path is cut down to the book name, and for ".." nothing
    // is left, hence the two spaces in the last note.
    const Case cases[] = {
        {contextPage("pikt12v.hlp", 4711),
         "Die Hilfedatei pikt12v.hlp enthält keine Seite zum Thema 4711."},
        {indexPage("pikt12v.hlp"), "Die Hilfedatei pikt12v.hlp hat kein Inhaltsverzeichnis."},
        {contextPage("fehlt.hlp", 1), "Die Hilfedatei fehlt.hlp wurde nicht gefunden."},
        {indexPage("../pikt12v.hlp"), "Die Hilfedatei pikt12v.hlp hat kein Inhaltsverzeichnis."},
        {indexPage(".."), "Die Hilfedatei  wurde nicht gefunden."},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.got.file.empty());
        EXPECT_EQ(c.got.missing, c.expected);
    }
}

TEST_F(HelpBook, WithoutChosenFoldersTheProgramFoldersHilfeIsSearched) {
    page(first, "hilfe/pikt12v", "index.html");
    // An empty list does not mean that nothing is searched; it brings back the default, the hilfe
    // folder under the program folder.
    setSearchFolders({});
    setProgramFolder(first.path());
    EXPECT_EQ(searchFolders(), std::vector<fs::path>{first / "hilfe"});
    EXPECT_EQ(indexPage("pikt12v.hlp").file, first / "hilfe" / "pikt12v" / "index.html");
}

// The books beside the program.
fs::path shipped() { return fs::path(std::getenv("BILDAX_SOURCE_DIR")) / "data" / "hilfe"; }

// Collects the distinct link targets of a page: href="70.html" gives 70.html. Only double-quoted
// values are matched, and a file that cannot be opened gives an empty set.
std::set<std::string> linksOf(const fs::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> links;
    const std::regex href(R"re(href="([^"]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), href);
         it != std::sregex_iterator(); ++it) {
        links.insert((*it)[1]);
    }
    return links;
}

TEST(ShippedHelp, EveryContextTheProgramOpensHasAPageAndTheIndexLinksEveryPage) {
    setSearchFolders({shipped()});
    struct Book {
        const char* file;
        // Empty for a book without context pages: its folder may then hold only index.html, and
        // that index may have no links.
        std::set<int> contexts;
    };
    const Book books[] = {
        {"pikt12v.hlp",
         {70, 230, 240, 250, 800, 960, 990, 1060, 1080, 1090, 1100, 1310, 1320, 1330, 1350}},
        {"support.hlp", {10, 20, 30, 40, 50, 70}},
        {"bildax.hlp", {}},
    };
    for (const Book& b : books) {
        SCOPED_TRACE(b.file);
        const Page index = indexPage(b.file);
        // Must stop here on failure, since the loop below would otherwise list the parent of an
        // empty path.
        ASSERT_FALSE(index.file.empty()) << index.missing;
        std::set<std::string> pages;
        for (const auto& entry : fs::directory_iterator(index.file.parent_path())) {
            if (entry.path().filename() != "index.html") {
                pages.insert(entry.path().filename().string());
            }
        }
        std::set<std::string> expected;
        for (const int context : b.contexts) {
            EXPECT_FALSE(contextPage(b.file, context).file.empty()) << context;
            expected.insert(std::to_string(context) + ".html");
        }
        // Compared as whole sets, so a leftover page without a context fails just like a missing
        // one. A new context needs its number above, its page and a link in the index.
        EXPECT_EQ(pages, expected);
        EXPECT_EQ(linksOf(index.file), expected);
        for (const std::string& p : pages) {
            // Each page may link only back to the index, so a link between two pages fails here.
            EXPECT_EQ(linksOf(index.file.parent_path() / p), std::set<std::string>{"index.html"})
                << p;
        }
    }
    setSearchFolders({});
}

} // namespace
} // namespace bildax::help
