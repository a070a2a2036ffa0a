/*
 * Checks the write protection of real files, which is read from the owner's write bit and not from
 * what the current user may do; symbolic links and missing files count as unprotected and cannot
 * be changed.
 */
#include "filetools/file_rights.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace bildax::filetools;
using bildax::test::TempDir;
using bildax::test::writeFile;
namespace fs = std::filesystem;

namespace {

TEST(FileRights, WriteProtectionByTheOwnersBits) {
    TempDir dir;
    writeFile(dir / "frei.txt", "x");
    writeFile(dir / "fest.txt", "x");
    ::chmod((dir / "frei.txt").c_str(), 0644);
    ::chmod((dir / "fest.txt").c_str(), 0444);
    fs::create_symlink("fest.txt", dir / "link.txt");
    EXPECT_FALSE(isWriteProtected(dir / "frei.txt"));
    EXPECT_TRUE(isWriteProtected(dir / "fest.txt"));  // also for root
    EXPECT_FALSE(isWriteProtected(dir / "link.txt")); // the link, not its target
    EXPECT_FALSE(isWriteProtected(dir / "fehlt.txt"));

    // Tried while the target is still protected, so that the next line can show the link was not
    // followed.
    EXPECT_FALSE(removeWriteProtection(dir / "link.txt"));
    EXPECT_TRUE(isWriteProtected(dir / "fest.txt"));
    EXPECT_TRUE(removeWriteProtection(dir / "fest.txt"));
    EXPECT_FALSE(isWriteProtected(dir / "fest.txt"));
    // From 0444 to 0644: the owner's write bit is added and the other bits stay.
    EXPECT_EQ(fs::status(dir / "fest.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    EXPECT_FALSE(removeWriteProtection(dir / "fehlt.txt"));
}

} // namespace
