#include "filetools/destroy_file.h"

#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "support/undeletable_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace bildax::filetools;
using bildax::test::FileSizeLimit;
using bildax::test::readFile;
using bildax::test::TempDir;
using bildax::test::writeFile;
namespace fs = std::filesystem;

namespace {

// Each pass's bytes as a hook sees them on the disk right after the pass.
struct PassLog {
    std::vector<int> passes;
    std::vector<std::string> contents;
};

// The hook refers to the log and copies the path, so the log must outlive the destroy. It opens
// the file anew by its name, so a pass whose bytes were still held in a buffer of the process
// would show up as old contents.
PassDone recordInto(PassLog& log, const fs::path& file) {
    return [&log, file](int pass) {
        log.passes.push_back(pass);
        log.contents.push_back(readFile(file));
    };
}

TEST(DestroyFile, EveryPassWritesItsByteOverTheWholeFile) {
    TempDir dir;
    const auto file = dir / "geheim.txt";
    // The piece size follows from this: 2 * 8192 = 16384, and 20000 - 16384 = 3616. The short last
    // piece must neither be left out nor lengthen the file.
    writeFile(file, std::string(20000, 'G')); // two full pieces and 3616 bytes
    PassLog log;
    const DestroyOutcome outcome = zerstoere_Datei(file, recordInto(log, file));
    EXPECT_EQ(outcome.result, DestroyResult::kDestroyed);
    EXPECT_EQ(outcome.passes, kDestroyPasses);
    ASSERT_EQ(log.passes.size(), 100u);
    for (int pass = 0; pass < 100; ++pass) {
        EXPECT_EQ(log.passes[pass], pass);
        // Pass 0 writes 27 (0x1B) and pass 99 writes 126 (0x7E), so the bytes stay below 128 and
        // fit a signed char. Comparing whole strings checks the length too.
        EXPECT_EQ(log.contents[pass], std::string(20000, static_cast<char>(pass + 27)))
            << "pass " << pass;
    }
    EXPECT_EQ(log.contents.front()[0], '\x1B');
    EXPECT_EQ(log.contents.back()[19999], '\x7E');
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(destroyMessage(outcome, file.string()).empty());
}

TEST(DestroyFile, EmptyFileMakesEveryPassAndIsDeleted) {
    TempDir dir;
    const auto file = dir / "leer";
    writeFile(file, "");
    PassLog log;
    const DestroyOutcome outcome = zerstoere_Datei(file, recordInto(log, file));
    EXPECT_EQ(outcome.result, DestroyResult::kDestroyed);
    // With no bytes to write the passes still count, and the hook is called for them.
    EXPECT_EQ(log.passes.size(), 100u);
    EXPECT_EQ(log.contents.back(), "");
    EXPECT_FALSE(fs::exists(file));
}

TEST(DestroyFile, RefusesWhatItMustNotOverwrite) {
    TempDir dir;
    writeFile(dir / "ziel.txt", "bleibt");
    writeFile(dir / "nurlesen.txt", "bleibt");
    ::chmod((dir / "nurlesen.txt").c_str(), 0444);
    fs::create_symlink("ziel.txt", dir / "link.txt");
    fs::create_directory(dir / "ordner");
    // Opening a pipe for writing alone normally waits for a reader, so a refusal that came too
    // late would hang the test.
    ASSERT_EQ(::mkfifo((dir / "rohr").c_str(), 0600), 0);
    struct Case {
        const char* name;
        OpenRefusal reason;
        const char* why;
    };
    // The write-protected file is refused by its mode bits: for root an open would succeed in
    // spite of 0444. The missing file is the one case here whose reason comes from the system's
    // error.
    const Case cases[] = {
        {"nurlesen.txt", OpenRefusal::kWriteProtected, "weil sie schreibgeschützt ist."},
        {"link.txt", OpenRefusal::kLink, "weil sie eine symbolische Verknüpfung ist."},
        {"ordner", OpenRefusal::kNotRegular, "weil sie keine gewöhnliche Datei ist."},
        {"rohr", OpenRefusal::kNotRegular, "weil sie keine gewöhnliche Datei ist."},
        {"fehlt.txt", OpenRefusal::kSystem, "weil sie nicht vorhanden ist."},
    };
    for (const auto& c : cases) {
        bool called = false;
        const auto name = dir.file(c.name);
        const DestroyOutcome outcome = zerstoere_Datei(name, [&](int) { called = true; });
        EXPECT_EQ(outcome.result, DestroyResult::kCannotOpen) << c.name;
        EXPECT_EQ(outcome.reason, c.reason) << c.name;
        EXPECT_EQ(outcome.passes, 0) << c.name;
        EXPECT_FALSE(called) << c.name;
        EXPECT_EQ(destroyMessage(outcome, name),
                  "Die Datei " + name + " kann nicht zerstört werden, " + c.why)
            << c.name;
    }
    // The target is read to show that the destroy did not go through the link.
    EXPECT_EQ(readFile(dir / "ziel.txt"), "bleibt");
    EXPECT_EQ(readFile(dir / "nurlesen.txt"), "bleibt");
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
}

TEST(DestroyFile, AFailedPieceEndsTheDestroyAndKeepsTheFile) {
    TempDir dir;
    const auto file = dir / "gross.bin";
    writeFile(file, std::string(20000, 'G'));
    PassLog log;
    DestroyOutcome outcome;
    {
        // The second piece covers bytes 8192 to 16383 and crosses the limit: 1808 of its bytes
        // still fit, the rest fails. That gives the 8192 + 1808 = 10000 new bytes expected below.
        // The block ends the limit before the checks run.
        const FileSizeLimit limit(10000);
        outcome = zerstoere_Datei(file, [&](int pass) { log.passes.push_back(pass); });
    }
    EXPECT_EQ(outcome.result, DestroyResult::kPieceFailed);
    EXPECT_EQ(outcome.error, EFBIG);
    // Counts finished passes, and the first one broke off.
    EXPECT_EQ(outcome.passes, 0);
    EXPECT_TRUE(log.passes.empty()); // no further pass
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(readFile(file), std::string(10000, '\x1B') + std::string(10000, 'G'));
    EXPECT_EQ(destroyMessage(outcome, file.string()), "Fehler beim Zerstören der Datei");
}

TEST(DestroyFile, ANameThatCannotBeRemovedIsReported) {
    TempDir dir;
    const auto folder = dir / "fest";
    fs::create_directory(folder);
    writeFile(folder / "datei.txt", std::string(100, 'G'));
    DestroyOutcome outcome;
    {
        const bildax::test::UndeletableFolder fixed(folder);
        if (!fixed.made()) {
            GTEST_SKIP() << "the file system cannot make a folder undeletable here";
        }
        // An empty hook is allowed; the passes run without it.
        outcome = zerstoere_Datei(folder / "datei.txt", {});
    }
    EXPECT_EQ(outcome.result, DestroyResult::kNotDeleted);
    EXPECT_EQ(outcome.passes, 100);
    // The contents are gone although the name stayed: the file holds the byte of the last pass.
    EXPECT_EQ(readFile(folder / "datei.txt"), std::string(100, '\x7E'));
    EXPECT_EQ(destroyMessage(outcome, "x"), "Datei konnte nicht gelöscht werden !!");
}

TEST(DestroyFile, AFileSwappedInAfterTheLastPassStays) {
    // Between the last pass and the removal another file is put under the
    // name: renamed over it, put there after the file was moved away, or
    // standing in another folder given the folder's path. That other file
    // stays as it is; the file overwritten goes only from its own folder.
    const std::string replaced =
        " wurde nicht gelöscht, weil unter ihrem Namen inzwischen eine andere Datei steht.";
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> swap;
        DestroyResult result;
        const char* moved; // where the overwritten file is then, if anywhere
    };
    const Case cases[] = {
        {"renamed over it",
         [](const fs::path& folder) { fs::rename(folder / "andere.txt", folder / "geheim.txt"); },
         DestroyResult::kNameReplaced, nullptr},
        {"moved away and replaced",
         [](const fs::path& folder) {
             fs::rename(folder / "geheim.txt", folder / "weg.txt");
             fs::rename(folder / "andere.txt", folder / "geheim.txt");
         },
         DestroyResult::kNameReplaced, "weg.txt"},
        {"another folder in its folder's place",
         [](const fs::path& folder) {
             fs::rename(folder, folder.parent_path() / "ordner-weg");
             fs::create_directory(folder);
             writeFile(folder / "geheim.txt", "bleibt");
         },
         DestroyResult::kDestroyed, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto folder = dir / "ordner";
        const auto file = folder / "geheim.txt";
        fs::create_directory(folder);
        writeFile(file, std::string(100, 'G'));
        writeFile(folder / "andere.txt", "bleibt");
        const DestroyOutcome outcome = zerstoere_Datei(file, [&](int pass) {
            if (pass == kDestroyPasses - 1) {
                c.swap(folder);
            }
        });
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.passes, kDestroyPasses);
        EXPECT_EQ(readFile(file), "bleibt");
        if (c.moved != nullptr) {
            EXPECT_EQ(readFile(folder / c.moved), std::string(100, '\x7E'));
        }
        if (c.result == DestroyResult::kNameReplaced) {
            EXPECT_EQ(destroyMessage(outcome, file.string()),
                      "Die Datei " + file.string() + replaced);
        } else {
            EXPECT_FALSE(fs::exists(dir / "ordner-weg" / "geheim.txt"));
        }
    }
    // The name removed meanwhile: nothing to delete, and that is said.
    TempDir dir;
    const auto file = dir / "geheim.txt";
    writeFile(file, std::string(100, 'G'));
    const DestroyOutcome gone = zerstoere_Datei(file, [&](int pass) {
        if (pass == kDestroyPasses - 1) {
            fs::rename(file, dir / "weg.txt");
        }
    });
    EXPECT_EQ(gone.result, DestroyResult::kNotDeleted);
    EXPECT_EQ(gone.error, ENOENT);
    EXPECT_EQ(readFile(dir / "weg.txt"), std::string(100, '\x7E'));
}

TEST(DestroyFile, MessagesForWhatTheSystemRefuses) {
    // Builds the outcome by hand, so the texts are checked without provoking these errors on a
    // disk.
    const auto message = [](int error) {
        return destroyMessage({DestroyResult::kCannotOpen, OpenRefusal::kSystem, error, 0}, "/a/b");
    };
    EXPECT_EQ(message(EACCES), "Die Datei /a/b kann nicht zerstört werden, weil Sie keine "
                               "Schreibrechte für sie haben.");
    EXPECT_EQ(message(EROFS), "Die Datei /a/b kann nicht zerstört werden, weil sie auf einem "
                              "schreibgeschützten Datenträger liegt.");
    EXPECT_EQ(message(ETXTBSY),
              "Die Datei /a/b kann nicht zerstört werden, weil sie gerade benutzt wird.");
    // Only the start is compared, since the system's own error text follows.
    EXPECT_TRUE(message(EIO).starts_with("Die Datei /a/b konnte nicht geöffnet werden "
                                         "(Systemfehler 5: "));
}

} // namespace
