// Save and Save as through the picture filter library's export.
#include "saving_fixture.h"

#include "platform/pictfilter/pictfilter.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>

#include <functional>

namespace bildax::shell {
namespace {

// What a save must leave as it was.
struct WindowState {
    // Handles are compared as values: equality means the save left the same handle in place,
    // without looking at the pixels behind it.
    mem::Handle aktDib;
    mem::Handle undoDib;
    std::string aktDateiname;
    std::string letzterDateiname;
    QString caption;
    // True only while both buttons are enabled, so a lock left on either of them after a save
    // makes the states differ.
    bool unlocked;
    QString status;

    // The values go into the aggregate by position, so their order here must follow the order of
    // the members above. The strings are copies; a later change in the window doesn't reach a
    // state already taken.
    static WindowState of(TSDIAppForm& f) {
        return {f.bild.aktDib,
                f.bild.undoDib,
                f.bild.aktDateiname,
                f.bild.letzterDateiname,
                f.windowTitle(),
                f.button("OpenBtn").isEnabled() && f.button("grbutton1").isEnabled(),
                f.Statusbar->text()};
    }
    // Compares member by member, so a member added to the struct takes part in the comparison
    // without a change here.
    bool operator==(const WindowState&) const = default;
};

class SaveTest : public SavingTest {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    std::string pathStd(const char* name) const { return path(name).toStdString(); }

    // Yields fewer than n bytes for a shorter file and none for one that can't be opened, so a
    // missing file shows up as a signature mismatch.
    QByteArray fileStart(const QString& name, int n) const {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.read(n) : QByteArray();
    }
    // The file read back through the import.
    QImage readBack(const QString& name) const {
        // The import fills this handle; a failed import ends in a null image, whose size matches
        // none of the test pictures.
        mem::Handle h = 0;
        const pictfilter::FilterSize size;
        const std::string n = name.toStdString();
        if (pictfilter::IPIMPORT(&h, 0, 0, n.c_str(), pictfilter::kImportNoProgress, 0, 0,
                                 pictfilter::IPTYPFROMNAME(n.c_str(), 0, 0), nullptr,
                                 &size) != pictfilter::kOk) {
            return {};
        }
        const QImage image = pixelsOf(h);
        // The imported DIB belongs to this helper. Without the release, the live handle count that
        // TearDown expects to be zero would stay above it.
        mem::GlobalFree(h);
        return image;
    }
    // The test folder is also the program folder, so the checks for an empty list hold only while
    // no ini file is written there.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
};

TEST_F(SaveTest, SaveWritesTheFileInTheTypeOfItsNameAndChangesNothing) {
    struct Case {
        const char* name;
        QByteArray signature;
        // False for JPEG, which is lossy: there only the size is compared, not the pixels.
        bool exact;
    };
    // Signatures get an explicit length where it matters: "II*\0" ends in a zero byte that a plain
    // C string would lose. The upper-case name checks that the type is found whatever the case of
    // the extension.
    const Case cases[] = {
        {"bild.bmp", QByteArray("BM"), true},
        {"bild.png", QByteArray("\x89PNG", 4), true},
        {"BILD.TIF", QByteArray("II*\0", 4), true},
        {"bild.pcx", QByteArray("\x0A", 1), true},
        {"bild.jpg", QByteArray("\xFF\xD8", 2), false},
    };
    const QImage picture = testPicture(24, 16);
    for (const Case& c : cases) {
        zeige(picture, pathStd(c.name));
        // Gives undoDib a picture of this round, so the comparison also covers an existing undo
        // copy. The state has to be taken after this, since showing and snapshot both change it.
        takeSnapshot(f);
        const WindowState before = WindowState::of(f);
        // Triggering a disabled QAction does nothing, so the item is enabled by hand before the
        // test relies on it.
        f.action("Speichern1").setEnabled(true);
        f.action("Speichern1").trigger();
        EXPECT_EQ(fileStart(path(c.name), static_cast<int>(c.signature.size())), c.signature)
            << c.name;
        const QImage back = readBack(path(c.name));
        EXPECT_EQ(back.size(), picture.size()) << c.name;
        if (c.exact) {
            EXPECT_EQ(back, picture) << c.name;
        }
        EXPECT_TRUE(WindowState::of(f) == before) << c.name;
    }
    EXPECT_TRUE(ui.fileRequests().empty()); // the name's own type: no question
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(SaveTest, SaveOfAnUnknownTypeSaysSoAndWritesNothing) {
    zeige(testPicture(8, 8), pathStd("bild.xyz"));
    const WindowState before = WindowState::of(f);
    commands.mnuSaveClick();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Unbekannter Dateityp")});
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(ui.fileRequests().empty());
    EXPECT_TRUE(WindowState::of(f) == before);

    // Save as of the same name asks without a message; cancelled, it writes nothing.
    ui.answerFile(QString());
    commands.mnuSaveasClick();
    // ASSERT, not EXPECT, because back() on an empty list is undefined. The count is 1 as the
    // plain Save before asked nothing.
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests().back().fileName, QStringLiteral("bild.xyz"));
    // Still the one message of the first Save; Save as added none.
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(WindowState::of(f) == before);
}

TEST_F(SaveTest, WithoutNameOrWithSaveAsTheLibraryAsksAndTheAnswerIsWritten) {
    // A pasted picture has no name: Save asks for one.
    zeige(testPicture(10, 6));
    ASSERT_TRUE(f.bild.letzterDateiname.empty());
    const WindowState before = WindowState::of(f);
    ui.answerFile(path("neu.png"));
    commands.mnuSaveClick();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_TRUE(ui.fileRequests().back().fileName.isEmpty());
    EXPECT_EQ(fileStart(path("neu.png"), 4), QByteArray("\x89PNG", 4));
    EXPECT_EQ(readBack(path("neu.png")), testPicture(10, 6));
    EXPECT_TRUE(WindowState::of(f) == before);

    // Save as starts from the current name; the answer's type is written,
    // and the current name stays the one Save writes to.
    zeige(testPicture(12, 5), pathStd("haus.png"));
    // Taken anew, since zeige has just replaced the picture, the name and the caption.
    const WindowState named = WindowState::of(f);
    ui.answerFile(path("kopie.bmp"));
    f.action("Speichernals1").setEnabled(true);
    f.action("Speichernals1").trigger();
    // Requests add up over the whole test: one from Save without a name, one from this Save as.
    ASSERT_EQ(ui.fileRequests().size(), 2u);
    EXPECT_EQ(ui.fileRequests().back().fileName, QStringLiteral("haus.png"));
    // Compared as QDir objects rather than as strings, so that a different spelling of the same
    // folder, such as a trailing slash, doesn't count.
    EXPECT_EQ(QDir(ui.fileRequests().back().folder), QDir(dir.path()));
    EXPECT_EQ(fileStart(path("kopie.bmp"), 2), QByteArray("BM"));
    // zeige only sets the name and creates no file, so haus.png would exist only if Save as had
    // written to the current name too.
    EXPECT_FALSE(QFile::exists(path("haus.png")));
    EXPECT_TRUE(WindowState::of(f) == named);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(SaveTest, WithoutPictureEverySaveOnlyBeeps) {
    // No picture is shown in this test. The lambdas capture by reference and run inside the loop,
    // so the second one clears the name that the loop has just set.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Save with a name", [&] { commands.mnuSaveClick(); }},
        {"Save without a name",
         [&] {
             f.bild.letzterDateiname.clear();
             commands.mnuSaveClick();
         }},
        {"Save as", [&] { commands.mnuSaveasClick(); }},
    };
    for (const auto& [how, run] : cases) {
        // Set again for each case, because the second case leaves the name empty.
        f.bild.letzterDateiname = pathStd("alt.png");
        const int beeps = ui.beeps();
        run();
        EXPECT_EQ(ui.beeps() - beeps, 1) << how;
    }
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(ui.fileRequests().empty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(SaveTest, SaveKeepsTheExportLockedOnThePictureWhileItsDialogRuns) {
    zeige(testPicture(6, 6));
    // The save dialog is where pending messages may run: the picture work
    // holds there, so a command that would replace the picture is refused.
    bool runningDuringDialog = false;
    // Looks at the window's state at the moment the file name is asked for, then passes the
    // request on to the scripted answer.
    struct Probe : test::ScriptedInteraction {
        std::function<void()> onSave;
        QString saveFileName(QWidget* parent, const ui::FileRequest& request) override {
            onSave();
            return test::ScriptedInteraction::saveFileName(parent, request);
        }
    } probe;
    probe.answerFile(path("a.png"));
    // Must be set before the save: saveFileName calls onSave unchecked, and an empty std::function
    // throws. The picture has no name, so Save is sure to ask.
    probe.onSave = [&] { runningDuringDialog = f.work().running(); };
    commands.mnuSaveClick();
    EXPECT_TRUE(runningDuringDialog);
    // The work must have ended once the save returns, or later commands would stay refused.
    EXPECT_FALSE(f.work().running());
    EXPECT_TRUE(QFile::exists(path("a.png")));
}

} // namespace
} // namespace bildax::shell
