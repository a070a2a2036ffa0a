// The history dialog: SelectedFile, the newest entry selected, and the
// File menu's "Aufrufen..." opening the chosen file inside the lock.
#include "shell/lists/selected_file.h"
#include "shell/open/open_fixture.h"

#include <QAbstractButton>
#include <QLayout>
#include <QListWidget>

namespace bildax::shell {
namespace {

class FilelisteTest : public OpenRoadsTest {
protected:
    // Gives the window's own instance of the dialog, so it can be examined without running it.
    TFileliste& dialog() const { return form->dialog<TFileliste>(); }
    // Registers what to do when the dialog comes up. The function is captured by value because it
    // runs later, after script has returned.
    void script(std::function<void(TFileliste&)> s) {
        ui.onDialog(QStringLiteral("TFileliste"),
                    [s](QDialog& d) { s(static_cast<TFileliste&>(d)); });
    }
};

TEST_F(FilelisteTest, LooksAsDesigned) {
    createParts();
    TFileliste& d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Dateiliste"));
    EXPECT_EQ(d.size(), QSize(475, 250));
    EXPECT_NE(d.minimumSize(), d.maximumSize()); // resizable
    EXPECT_EQ(d.listold->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(d.listold->statusTip(), QStringLiteral("Liste der letzten Dateien"));
    EXPECT_EQ(d.BitBtn1->text(), QStringLiteral("&Ok"));
    EXPECT_TRUE(d.BitBtn1->isDefault());
    EXPECT_EQ(d.BitBtn1->toolTip(), QStringLiteral("Gewählte Datei anzeigen"));
    EXPECT_EQ(d.BitBtn3->text(), QStringLiteral("Hilfe"));
    EXPECT_EQ(d.BitBtn2->text(), QStringLiteral("&Abbruch"));
    // The button positions are compared after showing, when the layout has placed them.
    d.show();
    EXPECT_LT(d.BitBtn1->x(), d.BitBtn3->x());
    EXPECT_LT(d.BitBtn3->x(), d.BitBtn2->x());
    d.resize(600, 400); // the list follows in both directions
    // Applies the new size to the layout at once instead of waiting for the event loop. The list
    // must then be larger than the designed dialog of 475 by 250 allowed.
    d.layout()->activate();
    EXPECT_GT(d.listold->width(), 500);
    EXPECT_GT(d.listold->height(), 250);
    d.hide();
}

TEST_F(FilelisteTest, OkOpensTheNewestEntryInsideTheLock) {
    const std::string alt = file("alt.bmp");
    const std::string neu = file("neu.bmp");
    writePicture(alt, pictfilter::kTypeBmp);
    // The newer picture gets a width of 7, so the check on dibBreite at the end proves that its
    // contents were loaded and not just its name taken.
    writePicture(neu, pictfilter::kTypeBmp, 7, 2);
    test::writeFile(file("pikt11.lst"), alt + "\r\n" + neu + "\r\n");
    writeIni("[DDE]\nsuchen=geheim\n");
    createPartsShown();
    // Starts as false, so it becomes true only if the password is asked for while ablage is
    // disabled. A recent menu entry behaves the other way and asks without the lock.
    bool lockedWhileAsked = false;
    ui.onDialog(QStringLiteral("TPasswortabfrage"), [&](QDialog& d) {
        lockedWhileAsked = !form->button("ablage").isEnabled();
        auto& prompt = static_cast<TPasswortabfrage&>(d);
        QTest::keyClicks(prompt.passwort, QStringLiteral("geheim"));
        prompt.BitBtn1->click();
    });
    QStringList shown;
    script([&](TFileliste& d) {
        for (int i = 0; i < d.listold->count(); ++i) {
            shown << d.listold->item(i)->text();
        }
        // The history lists the newest name last, so with two entries the selection is on row 1.
        EXPECT_EQ(d.listold->currentRow(), 1);
        EXPECT_TRUE(SelectedFile.empty());
        d.BitBtn1->click();
    });
    // A leftover name from before must be gone by the time the dialog shows; the script checks
    // that SelectedFile is empty.
    SelectedFile = "/vorher.bmp";
    form->button("ablage").click();
    EXPECT_EQ(shown, (QStringList{QString::fromStdString(alt), QString::fromStdString(neu)}));
    EXPECT_EQ(SelectedFile, neu);
    EXPECT_TRUE(lockedWhileAsked);
    // The lock has to be released again once the opening is done.
    EXPECT_TRUE(form->button("ablage").isEnabled());
    EXPECT_EQ(form->bild.aktDateiname, neu);
    EXPECT_EQ(form->bild.dibBreite, 7);
}

TEST_F(FilelisteTest, DoubleClickCancelHelpAndAnEmptyList) {
    const std::string alt = file("alt.bmp");
    writePicture(alt, pictfilter::kTypeBmp);
    createPartsShown();

    // Empty: nothing selected, "&Ok" closes without opening anything.
    script([](TFileliste& d) {
        EXPECT_EQ(d.listold->count(), 0);
        EXPECT_TRUE(d.listold->selectedItems().isEmpty());
        d.BitBtn1->click();
    });
    // The menu item leads to the same dialog as the ablage button. With an empty SelectedFile
    // afterwards, no open is started.
    form->action("SaveItem").trigger();
    EXPECT_TRUE(SelectedFile.empty());
    EXPECT_EQ(form->bild.aktDib, 0u);

    spiele(alt);
    spiele(file("fehlt.bmp")); // not added
    // Takes the shown picture away, so that aktDib still being 0 after the cancel proves that
    // nothing was opened.
    clearPicture(*form);
    ui.onDialog(QStringLiteral("TFileliste"), [](QDialog& d) {
        auto& liste = static_cast<TFileliste&>(d);
        EXPECT_EQ(liste.listold->count(), 1);
        liste.BitBtn3->click(); // help does not close the dialog
        EXPECT_TRUE(liste.isVisible());
        // Cancel leaves SelectedFile empty although the list has an entry selected by default.
        liste.BitBtn2->click();
    });
    form->action("SaveItem").trigger();
    EXPECT_TRUE(SelectedFile.empty());
    EXPECT_EQ(form->bild.aktDib, 0u);
    // An assertion and not an expectation, because the next lines index the first request.
    ASSERT_EQ(ui.helpRequests().size(), 1u);
    EXPECT_EQ(ui.helpRequests()[0].file, QStringLiteral("pikt12v.hlp"));
    EXPECT_EQ(ui.helpRequests()[0].command, ui::HelpCommand::Context);
    EXPECT_EQ(ui.helpRequests()[0].context, 230);

    script([](TFileliste& d) {
        QListWidgetItem* item = d.listold->item(0);
        // The signal is sent directly, so no mouse position over the row is needed. A double click
        // has the same effect as "&Ok".
        emit d.listold->itemDoubleClicked(item);
    });
    form->action("SaveItem").trigger();
    EXPECT_EQ(SelectedFile, alt);
    EXPECT_EQ(form->bild.aktDateiname, alt);
}

} // namespace
} // namespace bildax::shell
