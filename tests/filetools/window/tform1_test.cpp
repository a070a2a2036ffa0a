// The file search dialog: the search into the list, the message when
// nothing is found, both ways of reaching it and what stays between showings.
#include "filetools/file_search.h"
#include "filetools/window/name_edit.h"
#include "filetools_fixture.h"
#include "platform/ui/screen_cursor.h"
#include "shell/lists/selected_file.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>

#include <filesystem>

namespace bildax::filetools {
namespace {

namespace fs = std::filesystem;
using shell::SelectedFile;

// Drives the search dialog over a small tree of pictures, either directly or through the tool bar
// button and the menu action that show it. A search is synchronous: once the click returns, the
// hits stand in gefunden() and, in the same order, in the list box, so an index into one is a row
// of the other. The global SelectedFile carries the pick out of the dialog, and some tests give it
// a value beforehand to see whether a showing changes it. Scripts must be registered before the
// button or action is triggered, as they run while the dialog is open.
class SearchTest : public FileToolsTest {
protected:
    // A tree below the program folder: bilder/ with pictures in two levels,
    // a hidden folder and a hidden picture.
    std::string makeTree() {
        const std::string root = file("bilder");
        fs::create_directories(root + "/urlaub/strand");
        fs::create_directories(root + "/.privat");
        // The widths differ on purpose: 5 here and 9 for b.BMP, so the width of the loaded picture
        // later tells which file was opened.
        writePicture(root + "/a.bmp", pictfilter::kTypeBmp, 5, 3);
        writePicture(root + "/.versteckt.bmp", pictfilter::kTypeBmp);
        // The upper-case extension has to be found by "*.bmp", so the mask must ignore case.
        writePicture(root + "/urlaub/b.BMP", pictfilter::kTypeBmp, 9, 2);
        writePicture(root + "/urlaub/strand/c.bmp", pictfilter::kTypeBmp);
        writePicture(root + "/.privat/d.bmp", pictfilter::kTypeBmp);
        // The only file here that is not a picture; "*.txt" or an empty mask finds it, "*.bmp"
        // does not.
        test::writeFile(root + "/urlaub/notiz.txt", "x");
        return root;
    }

    // Runs a search in the dialog as the user would: folder, mask, "Suche".
    static void search(TForm1& d, const std::string& folder, const QString& mask) {
        d.Edit1->setText(QString::fromStdString(folder));
        d.Edit2->setText(mask);
        // click() runs the connected handler before it returns, even if the dialog is not shown,
        // so callers can read the result on their next line.
        d.Button1->click();
    }

    // Looks a row up by its full path, so that tests need not rely on the order in which a
    // folder's entries are read. It gives -1 for a name not found.
    static int rowOf(const TForm1& d, const std::string& name) {
        const auto& found = d.gefunden();
        const auto at = std::find(found.begin(), found.end(), name);
        return at == found.end() ? -1 : static_cast<int>(at - found.begin());
    }
};

TEST_F(SearchTest, LooksAsDesigned) {
    createTools();
    TForm1& d = dialog<TForm1>();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Dateien suchen"));
    EXPECT_NE(d.minimumSize(), d.maximumSize()); // sizeable
    EXPECT_EQ(d.Edit1->text(), QDir::homePath());
    EXPECT_EQ(d.Edit2->text(), QStringLiteral("*.jpg"));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Pfad"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("&Filtermaske"));
    EXPECT_EQ(d.Edit2->toolTip(), QStringLiteral("Filtermaske z.B. *.jpg"));
    EXPECT_EQ(d.ListBox1->statusTip(), QStringLiteral("Liste aller gefundenen Dateien"));
    EXPECT_EQ(d.BitBtn1->text(), QStringLiteral("Ok"));
    EXPECT_EQ(d.BitBtn1->toolTip(), QStringLiteral("Zeigt die ausgewählte Grafik"));
    EXPECT_EQ(d.Button1->text(), QStringLiteral("Suche"));
    EXPECT_EQ(d.Button1->toolTip(), QStringLiteral("Startet die Suche"));
    // The default button is the one Enter presses, so Enter after typing a mask searches and does
    // not close the dialog with "Ok".
    EXPECT_TRUE(d.Button1->isDefault());
    EXPECT_FALSE(d.BitBtn1->isDefault());
    EXPECT_EQ(d.rsFlyOverButton1->text(), QStringLiteral("Hilfe"));
    EXPECT_EQ(d.BitBtn3->text(), QStringLiteral("Abbruch"));
    d.rsFlyOverButton1->click();
    ASSERT_EQ(ui.helpRequests().size(), 1u);
    EXPECT_EQ(ui.helpRequests()[0].context, 1330);
    EXPECT_EQ(ui.helpRequests()[0].file, QStringLiteral("pikt12v.hlp"));
}

TEST_F(SearchTest, ListsWhatTheWalkFindsInItsOrder) {
    const std::string root = makeTree();
    createTools();
    TForm1& d = dialog<TForm1>();
    search(d, root, QStringLiteral("*.bmp"));
    std::vector<std::string> walk;
    // Walks the same tree a second time as the reference for the dialog's list. The two parts are
    // joined without a separator, since the folder is handed over with its final "/"; returning
    // true lets the walk go on.
    FindFiles(root, "*.bmp", [&](const std::string& folder, std::string_view name) {
        walk.push_back(folder + std::string(name));
        return true;
    });
    EXPECT_EQ(d.gefunden(), walk);
    QStringList expected;
    for (const auto& name : walk) {
        expected << QString::fromStdString(name);
    }
    EXPECT_EQ(lines(*d.ListBox1), expected);
    // The four are a.bmp, .versteckt.bmp, b.BMP and c.bmp.
    ASSERT_EQ(walk.size(), 4u); // the hidden file, not the hidden folder
    EXPECT_GE(rowOf(d, root + "/.versteckt.bmp"), 0);
    EXPECT_EQ(rowOf(d, root + "/.privat/d.bmp"), -1);
    // Together with the next check this fixes the order between levels: a folder's own files come
    // before those of its subfolders.
    EXPECT_LT(rowOf(d, root + "/a.bmp"), rowOf(d, root + "/urlaub/b.BMP"));
    EXPECT_LT(rowOf(d, root + "/urlaub/b.BMP"), rowOf(d, root + "/urlaub/strand/c.bmp"));
    // A list left with updates off would no longer redraw, so they must be on again after the
    // search, just as the cursor must be back to the arrow.
    EXPECT_TRUE(d.ListBox1->updatesEnabled());
    EXPECT_EQ(ui::screenCursor(), Qt::ArrowCursor);
    EXPECT_TRUE(ui.messages().isEmpty());

    // A final "/" is not doubled; an empty mask takes every file.
    search(d, root + "/urlaub/", QString());
    EXPECT_EQ(lines(*d.ListBox1),
              (QStringList{QString::fromStdString(root + "/urlaub/b.BMP"),
                           QString::fromStdString(root + "/urlaub/notiz.txt"),
                           QString::fromStdString(root + "/urlaub/strand/c.bmp")}));
}

TEST_F(SearchTest, NothingFound) {
    const std::string root = makeTree();
    createTools();
    TForm1& d = dialog<TForm1>();
    search(d, root, QStringLiteral("*.gif"));
    // A folder that does not exist is treated like one without a match: the same message, and no
    // separate error.
    search(d, root + "/fehlt", QStringLiteral("*.*"));
    EXPECT_EQ(d.ListBox1->count(), 0);
    EXPECT_EQ(ui.messages(),
              (QStringList{QStringLiteral("No files matching the mask were found!"),
                           QStringLiteral("No files matching the mask were found!")}));
    EXPECT_EQ(ui.messageIcons(), std::vector<ui::Icon>(2, ui::Icon::Information));
}

TEST_F(SearchTest, EmptyFolderSearchesTheCurrentFolder) {
    const std::string root = makeTree();
    createTools();
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process. It is put back right after the search and
    // before the check, so a failed check cannot leave it changed for later tests.
    QDir::setCurrent(QString::fromStdString(root + "/urlaub/strand"));
    search(dialog<TForm1>(), "", QStringLiteral("*.bmp"));
    QDir::setCurrent(before);
    // The system reports the current folder with links resolved, so the expected path needs
    // canonical() in case the temporary folder is reached through a link.
    EXPECT_EQ(
        lines(*dialog<TForm1>().ListBox1),
        QStringList{QString::fromStdString(fs::canonical(root).string() + "/urlaub/strand/c.bmp")});
}

TEST_F(SearchTest, ToolBarOpensThePickQuietly) {
    const std::string root = makeTree();
    createTools();
    script<TForm1>(QStringLiteral("TForm1"), [&](TForm1& d) {
        // The name set before the button click must be gone here: the tool bar way empties
        // SelectedFile before the dialog shows, so an old pick cannot be opened again.
        EXPECT_TRUE(SelectedFile.empty());
        search(d, root, QStringLiteral("*.bmp"));
        d.ListBox1->setCurrentRow(rowOf(d, root + "/urlaub/b.BMP"));
        d.BitBtn1->click();
    });
    SelectedFile = "/vorher.bmp";
    form->button("rsFlyOverButton1").click();
    EXPECT_EQ(SelectedFile, root + "/urlaub/b.BMP");
    EXPECT_EQ(form->bild.aktDateiname, root + "/urlaub/b.BMP");
    // Width 9 belongs to b.BMP; a.bmp would give 5.
    EXPECT_EQ(form->bild.dibBreite, 9);
    EXPECT_TRUE(ui.messages().isEmpty());

    // A double click picks a line as "Ok" does.
    script<TForm1>(QStringLiteral("TForm1"), [&](TForm1& d) {
        QListWidgetItem* item = d.ListBox1->item(rowOf(d, root + "/a.bmp"));
        d.ListBox1->setCurrentItem(item);
        emit d.ListBox1->itemDoubleClicked(item);
    });
    form->button("rsFlyOverButton1").click();
    EXPECT_EQ(form->bild.aktDateiname, root + "/a.bmp");
    EXPECT_EQ(form->bild.dibBreite, 5);
}

TEST_F(SearchTest, ToolBarWithoutAPickOpensNothing) {
    const std::string root = makeTree();
    createTools();
    // The first round presses "Ok" with no line selected, the second "Abbruch"; both must end
    // without a pick and without a loaded picture.
    for (const bool cancel : {false, true}) {
        script<TForm1>(QStringLiteral("TForm1"), [&](TForm1& d) {
            search(d, root, QStringLiteral("*.bmp"));
            // A search has filled the list by now, so it is the missing selection and not an empty
            // list that is tested.
            d.ListBox1->clearSelection();
            (cancel ? d.BitBtn3 : d.BitBtn1)->click();
        });
        form->button("rsFlyOverButton1").click();
        EXPECT_TRUE(SelectedFile.empty());
        EXPECT_EQ(form->bild.aktDib, 0u);
        EXPECT_FALSE(dialog<TForm1>().isVisible());
    }
}

TEST_F(SearchTest, ThePickPassesTheAccessGateAndReportsOnlyAFailedImport) {
    const std::string root = makeTree();
    // Begins with the two letters of a bitmap file but goes on with plain text, so the search
    // finds it and only the import fails.
    test::writeFile(root + "/kaputt.bmp", "BM kein Bild");
    writeIni("[DDE]\nsuchen=geheim\n");
    createTools();
    answerPrompts(QStringLiteral("geheim"));
    script<TForm1>(QStringLiteral("TForm1"), [&](TForm1& d) {
        // This mask fits one file in the tree, so row 0 is sure to be the broken picture.
        search(d, root, QStringLiteral("kaputt.*"));
        d.ListBox1->setCurrentRow(0);
        d.BitBtn1->click();
    });
    form->button("rsFlyOverButton1").click();
    // One prompt for the whole way from the button to the import; the password was right, so the
    // load error is the only message.
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Fehler beim Laden ")});
    EXPECT_EQ(form->bild.aktDib, 0u);
}

TEST_F(SearchTest, FileMenuIsAFinderOnly) {
    const std::string root = makeTree();
    createTools();
    script<TForm1>(QStringLiteral("TForm1"), [&](TForm1& d) {
        search(d, root, QStringLiteral("*.bmp"));
        d.ListBox1->setCurrentRow(rowOf(d, root + "/a.bmp"));
        d.BitBtn1->click();
    });
    // Emptied first, so the name checked below can only come from this showing.
    SelectedFile.clear();
    form->action("Suchen2").trigger();
    EXPECT_EQ(SelectedFile, root + "/a.bmp");
    EXPECT_EQ(form->bild.aktDib, 0u); // nothing opened

    // "Abbruch" empties SelectedFile; the close box leaves it alone.
    script<TForm1>(QStringLiteral("TForm1"), [](TForm1& d) { d.BitBtn3->click(); });
    form->action("Suchen2").trigger();
    EXPECT_TRUE(SelectedFile.empty());
    // A name that no search could deliver, so finding it again shows that the showing did not
    // write to SelectedFile.
    SelectedFile = "/bleibt.bmp";
    script<TForm1>(QStringLiteral("TForm1"), [](TForm1&) {});
    form->action("Suchen2").trigger();
    EXPECT_EQ(SelectedFile, "/bleibt.bmp");
}

TEST_F(SearchTest, FolderMaskAndResultStayForTheNextShowing) {
    const std::string root = makeTree();
    createTools();
    script<TForm1>(QStringLiteral("TForm1"), [&](TForm1& d) {
        search(d, root + "/urlaub", QStringLiteral("*.txt"));
        d.BitBtn3->click();
    });
    form->action("Suchen2").trigger();
    QStringList seen;
    // The second script searches nothing; it only reads what the dialog still holds: the folder,
    // the mask and the single hit. The first showing ended with "Abbruch", so cancelling does not
    // clear them either.
    script<TForm1>(QStringLiteral("TForm1"), [&](TForm1& d) {
        seen << d.Edit1->text() << d.Edit2->text() << lines(*d.ListBox1);
        d.BitBtn3->click();
    });
    form->action("Suchen2").trigger();
    EXPECT_EQ(seen, (QStringList{QString::fromStdString(root + "/urlaub"), QStringLiteral("*.txt"),
                                 QString::fromStdString(root + "/urlaub/notiz.txt")}));
}

TEST_F(SearchTest, TheFolderCanBeChosen) {
    const std::string root = makeTree();
    createTools();
    TForm1& d = dialog<TForm1>();
    // The answer has to be queued first, because the click on the browse button asks for the
    // folder straight away.
    ui.answerFolder(QString::fromStdString(root + "/urlaub"));
    d.Edit1->browseButton()->click();
    EXPECT_EQ(d.Edit1->text(), QString::fromStdString(root + "/urlaub"));
    // The choice reaches the stored request as well as the visible text.
    EXPECT_EQ(d.Edit1->request().folder, QString::fromStdString(root + "/urlaub"));
}

} // namespace
} // namespace bildax::filetools
