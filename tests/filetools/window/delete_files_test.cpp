// Deleting and destroying files from their dialogs: a question per file,
// write protection, the destroy's confirmation, refusals and the lists.
#include "filetools_fixture.h"
#include "shell/segment_gauge.h"
#include "support/file_size_limit.h"
#include "support/undeletable_folder.h"

#include <QComboBox>
#include <QEvent>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <sys/stat.h>

namespace bildax::filetools {
namespace {

namespace fs = std::filesystem;
using ui::Answer;
using ui::Icon;
using Icons = std::vector<Icon>;

// Runs the dialogs Tdeletefiles and Tdestroyfiles against real files in a temporary folder and
// compares the questions, messages, icons and list lines with what is left on disk. A test makes
// its files first, then the tools, then points the dialog's browser at the folder, because
// setFolder() is what fills the list. Answers go into a queue on the ui object before the click
// that uses them up, one per question and in the order asked. Some tests call the click handler
// directly on a dialog that is not shown; others start from the menu action, and then a script
// registered beforehand acts while the dialog is open.
class DeleteTest : public FileToolsTest {
protected:
    // The folder "daten" in the program folder with these files.
    std::string makeFolder(std::initializer_list<const char*> names) {
        const std::string folder = file("daten");
        fs::create_directories(folder);
        for (const char* name : names) {
            // Each file holds 20000 equal bytes, so a later comparison with the same string shows
            // that nothing was overwritten, and a size limit of 10000 cuts a destroy off part-way.
            test::writeFile(folder + "/" + name, std::string(20000, 'G'));
        }
        return folder;
    }
    // Looks at the name itself and does not follow a link: a link counts as existing even if its
    // target is gone, which fs::exists(name) alone would deny.
    static bool exists(const std::string& name) { return fs::exists(fs::symlink_status(name)); }
};

TEST_F(DeleteTest, TheListsShowTheFolder) {
    const std::string folder = makeFolder({"b.txt", "A.txt", "c.jpg", ".versteckt"});
    fs::create_directory(folder + "/unter");
    fs::create_directory(folder + "/.geheim");
    // A relative target is resolved from the link's own folder, so this link reaches the c.jpg
    // beside it whatever the current folder is.
    fs::create_symlink("c.jpg", folder + "/verweis.jpg");
    // The target does not exist, so this link must be missing from the file list although its name
    // is not hidden.
    fs::create_symlink("fehlt", folder + "/tot.jpg");
    ::chmod((folder + "/b.txt").c_str(), 0444);
    createTools();
    FolderBrowser& b = *dialog<Tdeletefiles>().dateien;
    b.setFolder(folder + "/");
    // The folder was set with a final "/" and comes back without one, so that fullPath() can add
    // the separator itself.
    EXPECT_EQ(b.folder(), folder);
    // Normal and write-protected files and links to files; not hidden ones.
    EXPECT_EQ(lines(*b.FileListBox1), (QStringList{"A.txt", "b.txt", "c.jpg", "verweis.jpg"}));
    EXPECT_EQ(b.fullPath(0), folder + "/A.txt");
    // The path down from the root, then the subfolders.
    const QStringList folders = lines(*b.DirectoryListBox1);
    EXPECT_EQ(folders.front(), QStringLiteral("/"));
    // trimmed() takes off the white space around a line, so only the folder's name is compared.
    EXPECT_EQ(folders.back().trimmed(), QStringLiteral("unter"));
    // Only "unter" follows the shown folder, as ".geheim" is hidden. With n lines "unter" is
    // therefore at n - 1 and "daten" at n - 2, which is also the current row.
    EXPECT_EQ(folders.at(folders.size() - 2).trimmed(), QStringLiteral("daten"));
    EXPECT_EQ(b.DirectoryListBox1->currentRow(), folders.size() - 2);
    EXPECT_FALSE(b.DriveComboBox1->currentText().isEmpty());
    // A double click on a folder shows it.
    emit b.DirectoryListBox1->itemActivated(b.DirectoryListBox1->item(folders.size() - 1));
    EXPECT_EQ(b.folder(), folder + "/unter");
    EXPECT_EQ(b.FileListBox1->count(), 0);
    // Row 0 is the root on this list too, since the path down to the shown folder comes first.
    emit b.DirectoryListBox1->itemActivated(b.DirectoryListBox1->item(0));
    EXPECT_EQ(b.folder(), "/");
    EXPECT_EQ(b.fullPath(0).find("//"), std::string::npos); // "/" + name in the root
    // A folder that has gone shows the nearest one above it.
    b.setFolder(folder + "/weg/noch/weiter");
    // None of "weg", "noch" and "weiter" exists, so three levels are dropped before an existing
    // folder is reached.
    EXPECT_EQ(b.folder(), folder);
}

TEST_F(DeleteTest, OneQuestionPerSelectedFileInListOrder) {
    const std::string folder = makeFolder({"a.txt", "b.txt", "c.txt", "d.txt"});
    createTools();
    Tdeletefiles& d = dialog<Tdeletefiles>();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Dateien löschen"));
    EXPECT_EQ(d.dateien->FileListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(d.buttons.ok->toolTip(), QStringLiteral("Gewählte Datei löschen"));
    EXPECT_EQ(d.dateien->DriveComboBox1->statusTip(), QStringLiteral("Alle Laufwerke"));
    d.dateien->setFolder(folder);
    // The three answers belong to a.txt, b.txt and d.txt in that order. c.txt is not selected and
    // must not use one up, or the answers would shift to the wrong files.
    ui.answerQuestion(Answer::Ja);
    ui.answerQuestion(Answer::Nein);
    ui.answerQuestion(Answer::Ja);
    // This only registers the script; it runs when the action below shows the dialog, so the
    // answers and the folder have to be in place by then.
    script<Tdeletefiles>(QStringLiteral("Tdeletefiles"), [](Tdeletefiles& dlg) {
        select(*dlg.dateien, {"a.txt", "b.txt", "d.txt"});
        dlg.buttons.ok->click();
        EXPECT_TRUE(dlg.isVisible()); // "Ok" leaves the dialog open
        // The list is read anew after the deletions: b.txt stays because of the No, c.txt because
        // it was not selected.
        EXPECT_EQ(lines(*dlg.dateien->FileListBox1), (QStringList{"b.txt", "c.txt"}));
    });
    form->action("loeschen1").trigger();
    EXPECT_EQ(ui.questions(), (QStringList{"Datei a.txt löschen ??", "Datei b.txt löschen ??",
                                           "Datei d.txt löschen ??"}));
    EXPECT_EQ(ui.questionIcons(), Icons(3, Icon::Information));
    EXPECT_FALSE(exists(folder + "/a.txt"));
    EXPECT_TRUE(exists(folder + "/b.txt"));
    EXPECT_TRUE(exists(folder + "/c.txt"));
    EXPECT_FALSE(exists(folder + "/d.txt"));
    // A file kept by a No is no failure and brings up no message.
    EXPECT_TRUE(ui.messages().isEmpty());
}

// On POSIX systems a file's own mode does not stop its removal, only that of its folder does. The
// second question thus has to come from a check of the program, not from a failed deletion.
TEST_F(DeleteTest, WriteProtectedFiles) {
    const std::string folder = makeFolder({"fest1.txt", "fest2.txt"});
    ::chmod((folder + "/fest1.txt").c_str(), 0444);
    ::chmod((folder + "/fest2.txt").c_str(), 0444);
    createTools();
    Tdeletefiles& d = dialog<Tdeletefiles>();
    d.dateien->setFolder(folder);
    // Two answers per file: fest1.txt takes the first pair, fest2.txt the second. A No to the
    // first question of a file would leave out its second one and shift the rest.
    for (const Answer a : {Answer::Ja, Answer::Ja, Answer::Ja, Answer::Nein}) {
        ui.answerQuestion(a);
    }
    select(*d.dateien, {"fest1.txt", "fest2.txt"});
    d.BitBtn1Click();
    EXPECT_EQ(ui.questions(),
              (QStringList{"Datei fest1.txt löschen ??",
                           "Datei fest1.txtist schreibgeschützt. Trotzdem löschen ??",
                           "Datei fest2.txt löschen ??",
                           "Datei fest2.txtist schreibgeschützt. Trotzdem löschen ??"}));
    EXPECT_EQ(ui.questionIcons(), Icons(4, Icon::Information));
    EXPECT_FALSE(exists(folder + "/fest1.txt")); // Yes, Yes: deleted
    ASSERT_TRUE(exists(folder + "/fest2.txt"));  // Yes, No: stays as it was
    // The mode 0444 has no owner write bit (0200), so the masked value is none. It would differ if
    // the protection had been lifted before the second answer and not put back.
    EXPECT_EQ(fs::status(folder + "/fest2.txt").permissions() & fs::perms::owner_write,
              fs::perms::none);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(lines(*d.dateien->FileListBox1), QStringList{"fest2.txt"});
}

TEST_F(DeleteTest, AFileThatCannotBeDeletedIsReported) {
    const std::string folder = makeFolder({"a.txt", "b.txt"});
    createTools();
    Tdeletefiles& d = dialog<Tdeletefiles>();
    d.dateien->setFolder(folder);
    {
        // The object lives only to the end of this block, so the checks below run after it has
        // been destroyed.
        const test::UndeletableFolder fixed(folder);
        // GTEST_SKIP leaves the test at once. No answer has been queued by then, so none is left
        // over.
        if (!fixed.made()) {
            GTEST_SKIP() << "the file system cannot make a folder undeletable here";
        }
        ui.answerQuestion(Answer::Ja);
        ui.answerQuestion(Answer::Ja);
        select(*d.dateien, {"a.txt", "b.txt"});
        d.BitBtn1Click();
    }
    // Two messages for two files: the failure at a.txt does not end the run over the selection.
    EXPECT_EQ(ui.messages(), (QStringList{"Datei konnte nicht gelöscht werden !!",
                                          "Datei konnte nicht gelöscht werden !!"}));
    EXPECT_EQ(ui.messageIcons(), Icons(2, Icon::None)); // plain boxes
    EXPECT_TRUE(exists(folder + "/a.txt"));
    EXPECT_TRUE(exists(folder + "/b.txt"));
}

TEST_F(DeleteTest, DoubleClickDeletesToo) {
    const std::string folder = makeFolder({"a.txt"});
    createTools();
    Tdeletefiles& d = dialog<Tdeletefiles>();
    d.dateien->setFolder(folder);
    ui.answerQuestion(Answer::Ja);
    select(*d.dateien, {"a.txt"});
    // The signal is emitted by hand in place of a mouse event. The deletion still asks its
    // question, which uses the answer queued above.
    emit d.dateien->FileListBox1->itemActivated(d.dateien->FileListBox1->item(0));
    EXPECT_FALSE(exists(folder + "/a.txt"));
}

TEST_F(DeleteTest, HelpContexts) {
    createTools();
    dialog<Tdeletefiles>().buttons.hilfe->click();
    dialog<Tdestroyfiles>().buttons.hilfe->click();
    // A fatal check, because the two lines after it index the list.
    ASSERT_EQ(ui.helpRequests().size(), 2u);
    EXPECT_EQ(ui.helpRequests()[0].context, 1310);
    EXPECT_EQ(ui.helpRequests()[1].context, 1320);
}

// The values a progress bar shows each time it is painted.
class PaintedValues : public QObject {
public:
    // The gauge is kept by reference and must outlive this object. Qt drops the event filter by
    // itself when the filter object is destroyed.
    explicit PaintedValues(shell::SegmentGauge& gauge) : gauge_(gauge) {
        gauge.installEventFilter(this);
    }
    // A filter sees the event before the gauge does, so the value noted is the one about to be
    // drawn. Returning false passes the event on; with true the gauge would not paint.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            values.push_back(gauge_.value());
        }
        return false;
    }
    std::vector<int> values;

private:
    shell::SegmentGauge& gauge_;
};

// Takes over makeFolder() and exists() unchanged; the class of its own gives the destroy tests
// their own suite name, as TEST_F uses the class name for it.
class DestroyTest : public DeleteTest {};

TEST_F(DestroyTest, ConfirmedFileIsOverwrittenAndDeleted) {
    const std::string folder = makeFolder({"a.txt", "b.txt", "c.txt"});
    createTools();
    Tdestroyfiles& d = dialog<Tdestroyfiles>();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Datei zerstören (Kein Undelete möglich)"));
    EXPECT_EQ(d.dateien->FileListBox1->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(d.buttons.ok->objectName(), QStringLiteral("Securebtn"));
    EXPECT_EQ(d.buttons.ok->toolTip(), QStringLiteral("Gewählte Datei wird zerstört"));
    EXPECT_EQ(d.Progressbar->segments(), 50);
    d.dateien->setFolder(folder);
    ui.answerQuestion(Answer::Ja);
    // Lives outside the script because the recorder inside it is gone when the script returns,
    // while the values are compared at the end of the test.
    std::vector<int> painted;
    script<Tdestroyfiles>(QStringLiteral("Tdestroyfiles"), [&](Tdestroyfiles& dlg) {
        dlg.dateien->FileListBox1->setCurrentRow(1);
        // Painted at once only in a window that is on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        const PaintedValues progress(*dlg.Progressbar);
        dlg.buttons.ok->click();
        painted = progress.values;
        EXPECT_TRUE(dlg.isVisible());
    });
    form->action("Zerstren1").trigger();
    EXPECT_EQ(ui.questions(),
              QStringList{QString::fromStdString("Wollen Sie " + folder + "/b.txtzerstören ?")});
    EXPECT_EQ(ui.questionIcons(), Icons{Icon::Warning});
    EXPECT_FALSE(exists(folder + "/b.txt"));
    EXPECT_EQ(lines(*d.dateien->FileListBox1), (QStringList{"a.txt", "c.txt"}));
    // Row 1 was b.txt and is c.txt after the deletion.
    EXPECT_EQ(d.dateien->FileListBox1->currentRow(), 1); // the same position again
    EXPECT_EQ(d.Progressbar->value(), 0);
    EXPECT_EQ(d.dateien->FileListBox1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(ui.messages().isEmpty());
    // The bar showed each pass as it was made.
    painted.erase(std::unique(painted.begin(), painted.end()), painted.end());
    // Repeated neighbours were removed first, so 0, 0, 1, 2, 2 counts as 0, 1, 2. The expected run
    // is 0 to 99: the bar's return to 0 must not have been painted before the click returned.
    std::vector<int> passes(100);
    std::iota(passes.begin(), passes.end(), 0);
    EXPECT_EQ(painted, passes);
}

TEST_F(DestroyTest, NoOrCancelLeavesEverything) {
    const std::string folder = makeFolder({"a.txt", "b.txt"});
    createTools();
    Tdestroyfiles& d = dialog<Tdestroyfiles>();
    d.dateien->setFolder(folder);
    for (const Answer a : {Answer::Nein, Answer::Abbrechen}) {
        ui.answerQuestion(a);
        d.dateien->FileListBox1->setCurrentRow(0);
        // A value other than 0 is set by hand, so that the 0 checked below proves a reset and not
        // just an untouched bar.
        d.Progressbar->setValue(40);
        d.SecurebtnClick();
        // Comparing the content, not only the name, shows that no byte was overwritten before the
        // answer was known.
        EXPECT_EQ(test::readFile(folder + "/a.txt"), std::string(20000, 'G'));
        EXPECT_EQ(d.Progressbar->value(), 0);
        EXPECT_EQ(lines(*d.dateien->FileListBox1), (QStringList{"a.txt", "b.txt"}));
    }
    EXPECT_EQ(ui.questionIcons(), Icons(2, Icon::Warning));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(DestroyTest, NothingSelected) {
    makeFolder({"a.txt"});
    createTools();
    Tdestroyfiles& d = dialog<Tdestroyfiles>();
    d.dateien->setFolder(file("daten"));
    // In Qt this removes the selection but not the current item, so a row may still be current
    // when the handler looks for a file.
    d.dateien->FileListBox1->clearSelection();
    d.SecurebtnClick();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Sie müssen eine Datei auswählen !!")});
    EXPECT_EQ(ui.messageIcons(), Icons{Icon::Information});
    EXPECT_TRUE(ui.questions().isEmpty());
}

TEST_F(DestroyTest, APieceThatCannotBeWrittenIsAnError) {
    const std::string folder = makeFolder({"gross.txt"});
    createTools();
    Tdestroyfiles& d = dialog<Tdestroyfiles>();
    d.dateien->setFolder(folder);
    ui.answerQuestion(Answer::Ja);
    d.dateien->FileListBox1->setCurrentRow(0);
    {
        // The limit holds only inside this block. The file is 20000 bytes long, so writing can
        // begin but must fail past byte 10000.
        const test::FileSizeLimit limit(10000); // the second piece is refused
        d.SecurebtnClick();
    }
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Fehler beim Zerstören der Datei")});
    EXPECT_EQ(ui.messageIcons(), Icons{Icon::Error});
    // After a failed overwrite the file is not deleted; its content is not checked, as part of it
    // may already be replaced.
    EXPECT_TRUE(exists(folder + "/gross.txt"));
    EXPECT_EQ(d.Progressbar->value(), 0);
    EXPECT_EQ(d.dateien->FileListBox1->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DestroyTest, WriteProtectedFilesAndLinksAreRefused) {
    const std::string folder = makeFolder({"fest.txt", "ziel.txt"});
    ::chmod((folder + "/fest.txt").c_str(), 0444);
    fs::create_symlink("ziel.txt", folder + "/verweis.txt");
    createTools();
    Tdestroyfiles& d = dialog<Tdestroyfiles>();
    d.dateien->setFolder(folder);
    // Fatal, because the loop below goes by row number: 0 has to be the protected file and 1 the
    // link.
    ASSERT_EQ(lines(*d.dateien->FileListBox1),
              (QStringList{"fest.txt", "verweis.txt", "ziel.txt"}));
    for (const int row : {0, 1}) {
        // Yes is queued for both rows, so it cannot be a No that spares the files.
        ui.answerQuestion(Answer::Ja);
        d.dateien->FileListBox1->setCurrentRow(row);
        d.SecurebtnClick();
    }
    EXPECT_EQ(ui.messages(),
              (QStringList{QString::fromStdString("Die Datei " + folder +
                                                  "/fest.txt kann nicht zerstört werden, weil sie "
                                                  "schreibgeschützt ist."),
                           QString::fromStdString("Die Datei " + folder +
                                                  "/verweis.txt kann nicht zerstört werden, weil "
                                                  "sie eine symbolische Verknüpfung ist.")}));
    EXPECT_EQ(ui.messageIcons(), Icons(2, Icon::None));
    EXPECT_EQ(test::readFile(folder + "/fest.txt"), std::string(20000, 'G'));
    // The link's target is unchanged, so the overwrite did not go through the link.
    EXPECT_EQ(test::readFile(folder + "/ziel.txt"), std::string(20000, 'G'));
    EXPECT_TRUE(exists(folder + "/verweis.txt"));
    EXPECT_EQ(d.Progressbar->value(), 0);
    EXPECT_EQ(d.dateien->FileListBox1->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace bildax::filetools
