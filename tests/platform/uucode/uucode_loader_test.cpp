// Binding libuucode.so at start: present, absent and unloadable.
#include "platform/uucode/uucode_loader.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace bildax::uucode;
using bildax::test::TempDir;
namespace fs = std::filesystem;

namespace {

// The folder where the build puts the program and libuucode.so.
std::string programFolder() {
    const char* bin = std::getenv("BILDAX_BIN_DIR");
    // A std::string must not be built from a null pointer, so an unset variable becomes an empty
    // name, which the first test refuses.
    return bin != nullptr ? bin : "";
}

class UucodeLoader : public ::testing::Test {
protected:
    // The binding is shared by the whole process, so each test drops it for the next.
    void TearDown() override { uucode_entladen(); }
};

TEST_F(UucodeLoader, BindsTheLibraryOfTheProgramFolderAndDecodes) {
    ASSERT_FALSE(programFolder().empty());
    ASSERT_TRUE(uucode_laden(programFolder()));
    EXPECT_TRUE(uudecodeAvailable());

    TempDir dir;
    // '#' (35 - 32) announces 3 bytes, and ":&DA" stands for 26, 6, 36, 33, which pack into 104,
    // 105, 33: "hi!". The temporary stream closes at the end of the statement, so the file is
    // complete before it is decoded.
    std::ofstream(dir.file("p.uue")) << "begin 644 hi.txt\n#:&DA\n`\nend\n";
    EXPECT_EQ(callUudecode(dir.file("p.uue").c_str()), 0);
    std::ifstream in(dir.file("hi.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hi!");
    EXPECT_NE(callUudecode(dir.file("missing.uue").c_str()), 0);
    EXPECT_NE(callUudecode(nullptr), 0);

    // The second entry never replaces: the same bytes, then other bytes.
    EXPECT_EQ(callUudecodeNoReplace(dir.file("p.uue").c_str()), kSameContent);
    std::ofstream(dir.file("hi.txt")) << "ho!";
    EXPECT_EQ(callUudecodeNoReplace(dir.file("p.uue").c_str()), kTargetExists);
    std::ifstream kept(dir.file("hi.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "ho!");
    // With the name free again, the same call decodes instead of comparing.
    fs::remove(dir.file("hi.txt"));
    EXPECT_EQ(callUudecodeNoReplace(dir.file("p.uue").c_str()), kDecoded);
    EXPECT_TRUE(fs::exists(dir.file("hi.txt")));
    EXPECT_NE(callUudecodeNoReplace(nullptr), 0);

    uucode_entladen();
    EXPECT_FALSE(uudecodeAvailable());
    // The calls stay usable without a library and report -1.
    EXPECT_EQ(callUudecode(dir.file("p.uue").c_str()), -1);
    EXPECT_EQ(callUudecodeNoReplace(dir.file("p.uue").c_str()), -1);
}

TEST_F(UucodeLoader, MissingOrBrokenLibraryIsSilentlyUnavailable) {
    TempDir empty;
    EXPECT_FALSE(uucode_laden(empty.str()));
    EXPECT_FALSE(uudecodeAvailable());

    TempDir broken;
    // Here the file exists but cannot be loaded, unlike the empty folder above.
    std::ofstream(broken.file("libuucode.so")) << "not a library";
    EXPECT_FALSE(uucode_laden(broken.str()));
    EXPECT_FALSE(uudecodeAvailable());
    EXPECT_EQ(callUudecode("x.uue"), -1);
}

// A failed second load drops the first binding too, rather than leaving the old library in use.
// The first call also shows that a trailing slash on the folder is accepted.
TEST_F(UucodeLoader, LoadingAgainReplacesTheBinding) {
    ASSERT_TRUE(uucode_laden(programFolder() + "/"));
    TempDir empty;
    EXPECT_FALSE(uucode_laden(empty.str()));
    EXPECT_FALSE(uudecodeAvailable());
}

} // namespace
