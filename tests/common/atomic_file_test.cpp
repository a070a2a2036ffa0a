/*
 * Checks what an AtomicFile does to a folder as seen from outside: bytes go in through write, and
 * the target name gets them only at commit or commitNew. Each test has its own TempDir and
 * compares the target's bytes, its mode or the folder's entries, so a temporary left behind shows
 * up as an extra name.
 */
#include "common/atomic_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace bildax;
using bildax::test::readBytes;
using bildax::test::TempDir;
using bildax::test::writeBytes;

namespace {

TEST(AtomicFile, UncommittedWriteLeavesTheTargetAsItWas) {
    TempDir dir;
    const std::string file = dir.file("t.bin");
    writeBytes(file, {'o', 'l', 'd'});
    {
        AtomicFile out(file);
        ASSERT_TRUE(out.isOpen());
        // 100000 bytes are more than a usual stdio buffer holds, so part of them can be on disk by
        // the time the object is dropped.
        const std::vector<std::uint8_t> half(100000, 7);
        ASSERT_TRUE(out.write(half.data(), half.size()));
        // destroyed without commit, as when an encoder stops half-way
    }
    EXPECT_EQ(readBytes(file), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(dir.entries(), std::set<std::string>{"t.bin"});
    {
        AtomicFile out(file);
        ASSERT_TRUE(out.write("new", 3));
        ASSERT_TRUE(out.commit());
    }
    EXPECT_EQ(readBytes(file), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(dir.entries(), std::set<std::string>{"t.bin"});
}

TEST(AtomicFile, TargetNamesOfFullLengthCanBeWritten) {
    TempDir dir;
    // Common Linux file systems allow 255 bytes per name, so a temporary named after the target
    // plus a suffix of six or more would fail here.
    const std::string name(250, 'n');
    EXPECT_TRUE(writeFileAtomically(dir.file(name), "x"));
    EXPECT_EQ(dir.entries(), std::set<std::string>{name});
}

TEST(AtomicFile, ReplacingKeepsThePermissionsOfTheOldFile) {
    TempDir dir;
    const std::string file = dir.file("p.ini");
    writeBytes(file, {'a'});
    // 0600 differs from the 0644 a new file gets under the usual umask, so a mode that was not
    // carried over would show.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(writeFileAtomically(file, "bb"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(readBytes(file), (std::vector<std::uint8_t>{'b', 'b'}));
}

TEST(AtomicFile, CommitNewNeverReplaces) {
    TempDir dir;
    const std::string file = dir.file("neu.bin");
    {
        AtomicFile out(file);
        ASSERT_TRUE(out.write("neu", 3));
        EXPECT_TRUE(out.commitNew());
        EXPECT_FALSE(out.targetExisted());
    }
    EXPECT_EQ(readBytes(file), (std::vector<std::uint8_t>{'n', 'e', 'u'}));
    // Whatever stands under the name by the commit stays: a file, a link.
    const std::string link = dir.file("link.bin");
    // The link points to nothing: a check that follows links would take the name for free.
    ASSERT_EQ(::symlink("nirgends", link.c_str()), 0);
    for (const std::string& target : {file, link}) {
        SCOPED_TRACE(target);
        AtomicFile out(target);
        ASSERT_TRUE(out.write("anders", 6));
        EXPECT_FALSE(out.commitNew());
        EXPECT_TRUE(out.targetExisted());
    }
    EXPECT_EQ(readBytes(file), (std::vector<std::uint8_t>{'n', 'e', 'u'}));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"link.bin", "neu.bin"}));
    // Other failures are no existing target.
    AtomicFile out(dir.file("no/such.bin"));
    EXPECT_FALSE(out.commitNew());
    EXPECT_FALSE(out.targetExisted());
}

TEST(AtomicFile, MissingFolderFailsWithoutLeavingAnything) {
    TempDir dir;
    EXPECT_FALSE(writeFileAtomically(dir / "no" / "such.ini", "x"));
    EXPECT_TRUE(dir.entries().empty());
}

} // namespace
