/*
 * Runs FindFiles over small trees in a temporary folder and compares the names it reports with the
 * files put there. FindFiles hands its callback the folder and the name separately and goes on as
 * long as the callback returns true. The search helper joins the two parts and collects them in
 * the order of the calls, so the tests can check the order as well as the set. The fixture's tree
 * holds the awkward cases, such as links, a loop and hidden names; the test for deep trees builds
 * its own.
 */
#include "filetools/file_search.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using bildax::filetools::FindFiles;
using bildax::test::TempDir;
using bildax::test::writeFile;
namespace fs = std::filesystem;

namespace {

// Joins the parts without adding a '/', so a result is right only if the folder comes with its
// final '/'. Returning true lets the search run to its end.
std::vector<std::string> search(const std::string& folder, const std::string& mask) {
    std::vector<std::string> found;
    FindFiles(folder, mask, [&](const std::string& in, std::string_view name) {
        found.push_back(in + std::string(name));
        return true;
    });
    return found;
}

// A tree with own files, nested and hidden folders, a hidden file and links:
//   a.jpg B.JPG .versteckt.jpg text.txt bildlink.jpg -> a.jpg
//   eins/ c.jpg, eins/tief/ d.jpg, eins/tief/unten/ e.jpg
//   zwei/ f.jpg g.jpg, leer/, .geheim/ h.jpg
//   ordnerlink.jpg -> eins, schleife -> . (a loop), tot.jpg -> missing
class FileSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // The nested path also creates "eins" and "eins/tief", which get files of their own below.
        for (const char* folder : {"eins/tief/unten", "zwei", "leer", ".geheim"}) {
            fs::create_directories(dir / folder);
        }
        for (const char* file :
             {"a.jpg", "B.JPG", ".versteckt.jpg", "text.txt", "eins/c.jpg", "eins/tief/d.jpg",
              "eins/tief/unten/e.jpg", "zwei/f.jpg", "zwei/g.jpg", ".geheim/h.jpg"}) {
            writeFile(dir / file, "x");
        }
        fs::create_symlink("a.jpg", dir / "bildlink.jpg");
        fs::create_directory_symlink("eins", dir / "ordnerlink.jpg");
        fs::create_directory_symlink(".", dir / "schleife");
        fs::create_symlink("fehlt.jpg", dir / "tot.jpg");
    }

    std::string root() const { return dir.str() + "/"; }

    TempDir dir{"bildax-search"};
};

TEST_F(FileSearch, FindsEveryMatchingFileOnceWithItsFullName) {
    // Two names are missing from the expected set on purpose: .geheim/h.jpg, because hidden
    // folders are not entered although hidden files are reported, and ordnerlink.jpg, because a
    // link to a folder is no file even if its name fits the mask. tot.jpg is reported, as a link
    // without a target is no folder. A set is used because the order of a folder's entries is not
    // fixed.
    const auto found = search(dir.str(), "*.jpg");
    const std::set<std::string> expected = {
        root() + "a.jpg",           root() + "B.JPG",
        root() + ".versteckt.jpg",  root() + "bildlink.jpg",
        root() + "tot.jpg",         root() + "eins/c.jpg",
        root() + "eins/tief/d.jpg", root() + "eins/tief/unten/e.jpg",
        root() + "zwei/f.jpg",      root() + "zwei/g.jpg"};
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), expected);
    EXPECT_EQ(found.size(), expected.size()); // nothing twice: links are not followed
}

TEST_F(FileSearch, OwnFilesFirstThenEachSubfolderCompletely) {
    const auto found = search(dir.str(), "*.jpg");
    // For every folder, the files of its subtree stand together, its own
    // files at the front, in the order the folder lists them.
    for (const std::string& folder :
         {root(), root() + "eins/", root() + "eins/tief/", root() + "zwei/"}) {
        // Positions in the result of everything below the folder, at any depth.
        std::vector<std::size_t> inTree;
        std::vector<std::string> own;
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (found[i].starts_with(folder)) {
                inTree.push_back(i);
                // No further '/' after the folder's name means the file lies directly in it.
                if (found[i].find('/', folder.size()) == std::string::npos) {
                    own.push_back(found[i]);
                }
            }
        }
        ASSERT_FALSE(inTree.empty()) << folder;
        // True only without gaps: positions 3, 4, 5 give 5 - 3 + 1 = 3 for three files, while 3,
        // 4, 6 would give 4.
        EXPECT_EQ(inTree.back() - inTree.front() + 1, inTree.size()) << folder;
        for (std::size_t k = 0; k < own.size(); ++k) {
            EXPECT_EQ(found[inTree[k]], own[k]) << folder;
        }
        // The folder is listed again here, as its order cannot be known beforehand. Subfolders and
        // links that were not reported are left out, so the remaining names must match own one by
        // one.
        std::vector<std::string> listed;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string full = folder + entry.path().filename().string();
            if (std::find(own.begin(), own.end(), full) != own.end()) {
                listed.push_back(full);
            }
        }
        EXPECT_EQ(own, listed) << folder;
    }
}

// The first mask is written "f.JPG" and still finds f.jpg: the case of letters does not matter,
// and the name comes back as it is on the disk.
TEST_F(FileSearch, FolderAndMaskAsTyped) {
    // With or without the final '/', one '/' before each name.
    EXPECT_EQ(search(dir.str() + "/zwei", "f.JPG"),
              std::vector<std::string>{root() + "zwei/f.jpg"});
    EXPECT_EQ(search(dir.str() + "/zwei/", "f.jpg"),
              std::vector<std::string>{root() + "zwei/f.jpg"});
    // An empty mask is "*.*", which takes names without a dot too.
    writeFile(dir / "zwei/LIESMICH", "x");
    const auto all = search(dir.str() + "/zwei", "");
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()),
              (std::set<std::string>{root() + "zwei/f.jpg", root() + "zwei/g.jpg",
                                     root() + "zwei/LIESMICH"}));
    // Nothing there, or no folder at all: nothing found, no error.
    EXPECT_TRUE(search(dir.str() + "/leer", "*.*").empty());
    EXPECT_TRUE(search(dir.str() + "/fehlt", "*.*").empty());
    EXPECT_TRUE(search(dir.str() + "/text.txt", "*.*").empty());
}

TEST_F(FileSearch, EmptyFolderMeansTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(dir / "eins/tief");
    const auto found = search("", "*.jpg");
    // The current folder belongs to the whole process, so it is put back before the first check.
    fs::current_path(before);
    // The temporary folder may itself be reached through a link, so the expected names start from
    // the resolved path.
    const std::string here = fs::canonical(dir / "eins/tief").string() + "/";
    EXPECT_EQ(found, (std::vector<std::string>{here + "d.jpg", here + "unten/e.jpg"}));
}

// Links to folders met on the way are skipped, but the start folder is entered even if it is one.
// The names keep the link's name and not that of its target.
TEST_F(FileSearch, StartFolderMayBeALink) {
    const auto found = search(dir.str() + "/ordnerlink.jpg", "*.jpg");
    const std::set<std::string> got(found.begin(), found.end());
    EXPECT_EQ(got, (std::set<std::string>{root() + "ordnerlink.jpg/c.jpg",
                                          root() + "ordnerlink.jpg/tief/d.jpg",
                                          root() + "ordnerlink.jpg/tief/unten/e.jpg"}));
}

TEST_F(FileSearch, TheCallbackEndsTheSearch) {
    std::vector<std::string> found;
    FindFiles(dir.str(), "*.jpg", [&](const std::string& in, std::string_view name) {
        found.push_back(in + std::string(name));
        // True after the first file (1 < 2), false after the second. A further call after that,
        // for instance from an outer folder, would make the count 3.
        return found.size() < 2;
    });
    EXPECT_EQ(found.size(), 2u);
}

TEST(FileSearchDepth, VeryDeepTrees) {
    TempDir dir("bildax-search-deep");
    fs::path folder = dir.path();
    for (int i = 0; i < 150; ++i) {
        folder /= "o";
        // Files lie 11 and 150 folders deep, with nothing in between. create_directories makes the
        // levels skipped by the loop.
        if (i == 10 || i == 149) {
            fs::create_directories(folder);
            writeFile(folder / ("bild" + std::to_string(i) + ".jpg"), "x");
        }
    }
    const auto found = search(dir.str(), "*.jpg");
    ASSERT_EQ(found.size(), 2u);
    // The order is certain: a folder's own files come before those of its subfolders.
    EXPECT_TRUE(found[0].ends_with("/bild10.jpg"));
    EXPECT_TRUE(found[1].ends_with("/bild149.jpg"));
    EXPECT_EQ(found[1], (folder / "bild149.jpg").string());
}

} // namespace
