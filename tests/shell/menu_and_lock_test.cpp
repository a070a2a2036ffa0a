// The menu tree, its enabling when a menu opens, and the work lock.
#include "platform/dock/dock_bar.h"
#include "platform/dock/folder_edit.h"
#include "platform/ui/screen_cursor.h"
#include "shell/menu_tree.h"
#include "shell/shell_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

namespace bildax::shell {
namespace {

// Checks the main form's menus and its work lock against fixed lists of item names. The first
// tests compare the built tree with expected captions, places and shortcuts. The state tests then
// set a picture, the clipboard or the selection, emit the menus' opening signal by hand and read
// which actions are enabled. That order matters, because the enabling is worked out when a menu
// opens and stays as it was until the next opening. The lock tests call sperre_alles and gib_frei
// directly and look at the tool buttons and the cursor.
std::vector<std::string> visibleTopMenus(const TSDIAppForm& f) {
    std::vector<std::string> captions;
    for (QAction* a : f.menuBar()->actions()) {
        if (a->isVisible()) {
            captions.push_back(a->text().toStdString());
        }
    }
    return captions;
}

TEST_F(ShellTest, MenuBarHoldsTheMenusInOrder) {
    TSDIAppForm& f = create();
    const std::vector<std::string> expected = {"&Datei",         "&Bearbeiten", "&Slideshow",
                                               "&Einstellungen", "FOTEK",       "&Hilfe"};
    // The captions keep their ampersands, so the access keys are checked along with the order.
    // Hidden top menus are left out of this list and checked separately below.
    EXPECT_EQ(visibleTopMenus(f), expected);
    EXPECT_FALSE(f.action("Sonstiges1").isVisible());
    EXPECT_FALSE(f.action("TextinGrafikverstecken1").isVisible());
    EXPECT_FALSE(f.action("test1").isVisible());
    // Submenus hang where they belong.
    EXPECT_EQ(f.action("N90GradUhrzeigersinn1").associatedObjects().value(0), &f.menu("drehen1"));
    // value(0) gives null for an action that hangs in no menu, so a lost item fails the comparison
    // and does not crash the test.
    EXPECT_EQ(f.action("N16MioFarben1").associatedObjects().value(0), &f.menu("Farbanzahl1"));
    EXPECT_EQ(f.action("drehen1").associatedObjects().value(0), &f.menu("Bearbeiten1"));
    // File menu: fifteen items and eight separators, the recent-file anchor last.
    const QList<QAction*> file = f.menu("FileMenu").actions();
    EXPECT_EQ(file.size(), 23);
    // actions() includes hidden entries: test1 is invisible, as checked above, but still holds the
    // last place.
    EXPECT_EQ(file.last(), &f.action("test1"));
    EXPECT_EQ(std::count_if(file.begin(), file.end(), [](QAction* a) { return a->isSeparator(); }),
              8);
}

TEST_F(ShellTest, CaptionsShortcutsAndStatusTexts) {
    struct Case {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        const char* status;
    };
    const Case cases[] = {
        {"OpenItem", "&Öffnen...", QKeySequence(Qt::Key_F2), "Datei öffnen"},
        {"SaveItem", "&Aufrufen...", QKeySequence(Qt::Key_F4), "Aktuelle Datei speichern"},
        {"ExitItem", "&Beenden", QKeySequence(Qt::ALT | Qt::Key_X), "Anwendung verlassen"},
        {"Rckgngig1", "&Rückgängig", QKeySequence(Qt::CTRL | Qt::Key_Z),
         "Die letzte Änderung aufheben..."},
        // Copy on the usual copy keys, paste on the usual paste keys.
        {"Kopieren1", "&Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C),
         "Grafik in Zwischenablage kopieren"},
        {"Einfgen1", "&Einfügen", QKeySequence(Qt::CTRL | Qt::Key_V),
         "Grafik aus Zwischenablage einfügen"},
        {"Lschen1", "&Löschen", QKeySequence(Qt::Key_Delete), "Anzeige löschen"},
        {"Optionen2", "Optionen...", QKeySequence(Qt::Key_F10), "Optionen verändern"},
        {"Index1", "Inde&x...", QKeySequence(Qt::Key_F1), "Index der Hilfe"},
        {"Weiabgleich1", "&Weißabgleich", QKeySequence(), "Weißabgleich durchführen"},
        {"ausVerzeichnis1", "Aus &Verzeichnis", QKeySequence(), "Dateien anzeigen"},
        {"Release2", "Release...", QKeySequence(), "Welche Version ??..."},
    };
    TSDIAppForm& f = create();
    for (const Case& c : cases) {
        QAction& a = f.action(c.name);
        EXPECT_EQ(a.text(), QString::fromUtf8(c.caption)) << c.name;
        // An empty QKeySequence in the table is a check as well: the item must have no shortcut.
        EXPECT_EQ(a.shortcut(), c.shortcut) << c.name;
        EXPECT_EQ(a.statusTip(), QString::fromUtf8(c.status)) << c.name;
    }
    // "Strg" comes from Qt's German translation. Without it the text would read "Ctrl+Z", so this
    // shows that the translation is loaded.
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText),
              QStringLiteral("Strg+Z"));
    // Every named item of the table is reachable by its name.
    for (const MenuEntry& e : mainMenuTable()) {
        // Entries without a name cannot be looked up and are passed over.
        if (e.name != nullptr) {
            EXPECT_NO_THROW(f.action(e.name)) << e.name;
        }
    }
}

class MenuStateTest : public ShellTest {
protected:
    // Runs while the fixture is being constructed, after the ShellTest base and before SetUp, so
    // each test body starts with a form already on screen.
    TSDIAppForm& f = createShown();

    // False puts text on the clipboard and does not empty it, so a disabled paste item shows that
    // the program looks for a picture and not just for content. The clipboard takes ownership of
    // the data object.
    void setClipboardPicture(bool picture) {
        auto* data = new QMimeData;
        if (picture) {
            data->setImageData(testPicture(3, 3));
        } else {
            data->setText(QStringLiteral("nur Text"));
        }
        QGuiApplication::clipboard()->setMimeData(data);
    }
    // Emits the signals without popping up a menu, so nothing waits for input. Submenus get no
    // signal of their own: items inside drehen1 or Farbanzahl1 have to be updated when Bearbeiten1
    // opens.
    void openMenus() {
        emit f.menu("FileMenu").aboutToShow();
        emit f.menu("Bearbeiten1").aboutToShow();
    }
    bool enabled(const char* name) { return f.action(name).isEnabled(); }
};

// Items that need a picture on show. The submenu entries drehen1 and Farbanzahl1 are listed beside
// the items inside them, since each action has its own enabled state.
const char* const kPictureItems[] = {"Kopieren1",
                                     "Lschen1",
                                     "N90GradUhrzeigersinn1",
                                     "N90GradGegenuhrzeiger1",
                                     "BeliebigeWinkel1",
                                     "Kippen1",
                                     "Spiegeln1",
                                     "drehen1",
                                     "Gre1",
                                     "Scharfzeichnen1",
                                     "Weichzeichnen1",
                                     "Invertieren1",
                                     "Graustufen1",
                                     "Farbanzahl1",
                                     "N16Farben1",
                                     "N256Farben1",
                                     "N16MioFarben1",
                                     "Helligkeit1",
                                     "RGB1",
                                     "Weiabgleich1",
                                     "Filteranwenden1",
                                     "Umrandung1"};
// Kept apart from the list above because the test for the state after a deletion goes through that
// one alone.
const char* const kFilePictureItems[] = {"Information1", "Speichern1", "Speichernals1", "Drucken1"};

TEST_F(MenuStateTest, NothingShownEverythingDisabled) {
    setClipboardPicture(false);
    openMenus();
    for (const char* name : kPictureItems) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    for (const char* name : kFilePictureItems) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    EXPECT_FALSE(enabled("Rckgngig1"));
    EXPECT_FALSE(enabled("Einfgen1"));
    EXPECT_FALSE(enabled("Clip1"));
    // Always enabled.
    for (const char* name :
         {"OpenItem", "SaveItem", "Suchen2", "Druckereinstellung1", "Auswhlen1", "Scannen1",
          "Clipbordansehen1", "loeschen1", "Zerstren1", "ExitItem"}) {
        // SaveItem belongs here and not with Speichern1 and Speichernals1, which need a picture.
        EXPECT_TRUE(enabled(name)) << name;
    }
}

TEST_F(MenuStateTest, PictureShownEnablesItsItems) {
    setPicture(f, testDib(4, 4));
    setClipboardPicture(true);
    openMenus();
    for (const char* name : kPictureItems) {
        EXPECT_TRUE(enabled(name)) << name;
    }
    for (const char* name : kFilePictureItems) {
        EXPECT_TRUE(enabled(name)) << name;
    }
    EXPECT_TRUE(enabled("Einfgen1"));
    // Showing a picture is not a change that can be taken back, so undo stays off.
    EXPECT_FALSE(enabled("Rckgngig1"));
}

TEST_F(MenuStateTest, AfterDeletingOnlyUndoIsLeft) {
    setPicture(f, testDib(4, 4));
    setClipboardPicture(false);
    // Calls the handler directly, without the menu action. The deletion leaves something to undo,
    // while the picture items go off because nothing is shown any more.
    f.Lschen1Click();
    openMenus();
    EXPECT_TRUE(enabled("Rckgngig1"));
    for (const char* name : kPictureItems) {
        EXPECT_FALSE(enabled(name)) << name;
    }
}

TEST_F(MenuStateTest, ClipItemFollowsTheXCoordinates) {
    struct Case {
        Point start, end;
        bool enabled;
    };
    // The item is on as soon as one of the two x values is not 0. The second case differs in y
    // only, from 5 to 9, and stays off; the third has just a start x of 3, the fourth just an end
    // x of 7.
    const Case cases[] = {
        {{0, 0}, {0, 0}, false},
        {{0, 5}, {0, 9}, false},
        {{3, 0}, {0, 0}, true},
        {{0, 0}, {7, 0}, true},
    };
    for (const Case& c : cases) {
        // The selection is written straight into the form's state and no picture is set, so this
        // item depends on the coordinates alone.
        f.bild.clipStart = c.start;
        f.bild.clipEnde = c.end;
        openMenus();
        EXPECT_EQ(enabled("Clip1"), c.enabled) << c.start.x << "," << c.end.x;
    }
}

TEST_F(MenuStateTest, ShortcutFollowsTheStateComputedLast) {
    setPicture(f, testDib(4, 4));
    openMenus();
    f.button("clearbtn").click(); // picture gone, menu not opened since
    // The Delete key belongs to this action, so until the menu is opened again the key can still
    // reach the handler with no picture on show. The handler therefore has to cope with that case.
    EXPECT_TRUE(enabled("Lschen1"));
    openMenus();
    EXPECT_FALSE(enabled("Lschen1"));
}

// In the order both operations set them.
const char* const kLocked[] = {"OpenBtn",   "ablage",     "clearbtn",  "askftk",    "searchftk",
                               "slideverz", "startslide", "setting",   "helpbtn",   "grbutton1",
                               "grbutton2", "grbutton3",  "grbutton4", "grbutton5", "grbutton6",
                               "grbutton7", "grbutton8",  "grbutton9", "grbutton10"};

TEST_F(ShellTest, WorkLockDisablesNineteenControlsAndShowsTheHourglass) {
    TSDIAppForm& f = createShown();
    // slideverz is a member of the form and is not found through button(), so it gets its own
    // branch; the cast brings both branches to QWidget. The string_view makes the comparison go by
    // content, where two plain char pointers would be compared by address.
    auto control = [&](const char* name) -> QWidget& {
        return std::string_view(name) == "slideverz" ? static_cast<QWidget&>(*f.slideverz)
                                                     : f.button(name);
    };
    EXPECT_FALSE(f.locked());
    f.sperre_alles();
    for (const char* name : kLocked) {
        EXPECT_FALSE(control(name).isEnabled()) << name;
    }
    EXPECT_TRUE(f.locked());
    // The answer is the lock's, whatever enables one of its controls.
    f.button("OpenBtn").setEnabled(true);
    EXPECT_TRUE(f.locked());
    EXPECT_EQ(ui::screenCursor(), Qt::WaitCursor);
    // Not part of the lock.
    EXPECT_TRUE(f.button("rsFlyOverButton1").isEnabled());
    // Picture area, menu bar and dock stay usable, so a menu command such as OpenItem can still be
    // started while the lock holds.
    EXPECT_TRUE(f.anzeige->isEnabled());
    EXPECT_TRUE(f.menuBar()->isEnabled());
    EXPECT_TRUE(f.action("OpenItem").isEnabled());
    EXPECT_TRUE(f.hauptdock->isEnabled());

    // Not counted: one gib_frei after two sperre_alles unlocks everything.
    f.sperre_alles();
    f.gib_frei();
    for (const char* name : kLocked) {
        EXPECT_TRUE(control(name).isEnabled()) << name;
    }
    EXPECT_FALSE(f.locked());
    // Qt keeps override cursors on a stack, and each one set needs its own restore. Null after two
    // locks and one release means that no hourglass is left behind.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ShellTest, FunctionBarIsEnabledWithoutPicture) {
    TSDIAppForm& f = createShown();
    f.sperre_alles();
    f.gib_frei();
    // A handle of 0 stands for no picture. Releasing the lock enables the function bar regardless
    // of that, unlike the menu items, which depend on a picture.
    EXPECT_EQ(f.bild.aktDib, 0u);
    EXPECT_TRUE(f.button("grbutton1").isEnabled());
    // The caption has to survive the locking and unlocking.
    EXPECT_EQ(f.button("grbutton5").text(), QStringLiteral("256"));
}

} // namespace
} // namespace bildax::shell
