// The main window's first showing, its closing, the hint line, the clock,
// the key preview and the ways other parts attach to it.
#include "platform/dock/dock_bar.h"
#include "platform/dock/folder_edit.h"
#include "platform/fximage/fx_image.h"
#include "shell/shell_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTime>

namespace bildax::shell {
namespace {

using dock::Background;

// Pins the defaults that apply when there is no settings file: dock bars, slide show folder, zoom,
// an empty clip display and the two save items switched off.
TEST_F(ShellTest, FirstShowingWithoutSettingsFile) {
    TSDIAppForm& f = createShown();
    for (dock::DockBar* bar : {f.hauptdock, f.funktionbar}) {
        EXPECT_EQ(bar->backgroundStyle(), Background::Gradient);
        EXPECT_EQ(bar->backgroundColor(), QColor(Qt::black));
    }
    EXPECT_EQ(f.toolBarArea(f.hauptdock), Qt::TopToolBarArea);
    EXPECT_EQ(f.toolBarArea(f.funktionbar), Qt::RightToolBarArea);
    EXPECT_GE(f.hauptdock->height(), 41);
    EXPECT_GE(f.funktionbar->width(), 33);
    // Without a stored folder the field falls back to the program folder, with a closing slash.
    EXPECT_EQ(f.slideverz->text().toStdString(), folder() + "/");
    EXPECT_EQ(f.slideverz->startFolder().toStdString(), folder() + "/");
    EXPECT_EQ(f.anzeige->currentText(), QStringLiteral("100 %"));
    EXPECT_EQ(f.clips->text(), QStringLiteral("[0,0 x 0,0]"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("BILDAX 1.2"));
    EXPECT_EQ(f.Image->Effect(), 41);
    EXPECT_FALSE(f.action("Speichern1").isEnabled());
    EXPECT_FALSE(f.action("Speichernals1").isEnabled());
    EXPECT_TRUE(f.action("Rckgngig1").isEnabled()); // as designed until the menu opens
    EXPECT_TRUE(f.Uhr->text().isEmpty());           // until the first tick
    EXPECT_TRUE(f.Statusbar->text().isEmpty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(iniPath()))); // reading writes nothing
}

TEST_F(ShellTest, BothDockBarsFloatAndDockByDoubleClick) {
    TSDIAppForm& f = createShown();
    for (dock::DockBar* bar : {f.hauptdock, f.funktionbar}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        const Qt::ToolBarArea area = f.toolBarArea(bar);
        // A double click on the handle of a docked bar makes it float. A second one near the
        // corner of the floating bar sends it back to the area it came from.
        QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->handleRect().center());
        EXPECT_TRUE(bar->isFloating());
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(bar->isFloating());
        EXPECT_EQ(f.toolBarArea(bar), area);
    }
}

TEST_F(ShellTest, SlideShowFolderAndZoomFromSettings) {
    writeIni("[Slideshow]\nInitial=/bilder/urlaub\n");
    TSDIAppForm& f = create();
    // Set before the showing on purpose: the first showing resets the zoom to 100 %, while the
    // slide show folder does come from the settings.
    f.anzeige->setCurrentIndex(Zoom33);
    f.show();
    EXPECT_EQ(f.slideverz->text(), QStringLiteral("/bilder/urlaub"));
    EXPECT_EQ(f.anzeige->currentIndex(), Zoom100); // 100 % at every start
}

TEST_F(ShellTest, DockBarStyleFromSettings) {
    struct Case {
        const char* ini;
        Background style;
        QColor colour;
    };
    // Colours are stored as numbers with red in the lowest byte. 8421504 is 0x808080, hence 128
    // for each part, and 0x0000FF is pure red, not blue. Without a colour entry the bars stay
    // black.
    const Case cases[] = {
        {"[Dockbar]\nTyp=0\n[Farben]\nDockbar=8421504\n", Background::Gradient,
         QColor(128, 128, 128)},
        {"[Dockbar]\nTyp=1\n[Farben]\nDockbar=0x0000FF\n", Background::Solid, QColor(255, 0, 0)},
        {"[Dockbar]\nTyp=2\n", Background::Gradient, QColor(Qt::black)}, // as designed
    };
    for (const Case& c : cases) {
        writeIni(c.ini);
        // Each case gets a new window, because the settings are read while it is being shown. The
        // old one is closed and destroyed at the end of the round, before the next file is
        // written.
        TSDIAppForm& f = createShown();
        for (dock::DockBar* bar : {f.hauptdock, f.funktionbar}) {
            EXPECT_EQ(bar->backgroundStyle(), c.style) << c.ini;
            EXPECT_EQ(bar->backgroundColor(), c.colour) << c.ini;
        }
        form->close();
        form.reset();
    }
}

TEST_F(ShellTest, ReapplyingDockSettingsKeepsStyleForOtherTypes) {
    writeIni("[Dockbar]\nTyp=1\n");
    TSDIAppForm& f = createShown();
    ASSERT_EQ(f.hauptdock->backgroundStyle(), Background::Solid);
    // Type 7 is not a known style, so the solid style set by type 1 stays. The colour is applied
    // all the same: 255 is red 255, green 0, blue 0.
    writeIni("[Dockbar]\nTyp=7\n[Farben]\nDockbar=255\n");
    f.docks_einfaerben();
    EXPECT_EQ(f.hauptdock->backgroundStyle(), Background::Solid);
    EXPECT_EQ(f.funktionbar->backgroundColor(), QColor(255, 0, 0));
}

TEST_F(ShellTest, ClosingWritesTheSlideShowFolderAndFreesThePictures) {
    TSDIAppForm& f = createShown();
    // Gives the window a current picture and an undo picture, so that both handles have to be
    // freed.
    setPictures(f, testDib(4, 4), testDib(4, 4));
    f.close();
    EXPECT_EQ(IniFile(iniPath()).ReadString("Slideshow", "Initial", "?"), folder() + "/");
    EXPECT_EQ(f.bild.aktDib, 0u);
    EXPECT_EQ(f.bild.undoDib, 0u);
    // Counts the memory blocks still alive, which also catches a handle that was set to 0 without
    // being freed.
    EXPECT_EQ(mem::GlobalLiveCount(), 0u);
}

// Closing a window that was never shown must not write a slide show folder that was never read.
// The picture is freed all the same.
TEST_F(ShellTest, AWindowNeverShownWritesNothingAndLeavesNoPicture) {
    TSDIAppForm& f = create();
    setPicture(f, testDib(4, 4));
    f.close();
    form.reset(); // TearDown finds every handle freed
    EXPECT_FALSE(QFile::exists(QString::fromStdString(iniPath())));
}

TEST_F(ShellTest, ExitItemClosesTheWindow) {
    TSDIAppForm& f = createShown();
    // The text now in the field is what gets written, not the folder it was filled with at the
    // showing.
    f.slideverz->setText(QStringLiteral("/anderswo/"));
    f.action("ExitItem").trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(IniFile(iniPath()).ReadString("Slideshow", "Initial", "?"), "/anderswo/");
}

// Other parts hook into fixed points of showing and closing. The hooks log their turn, and some
// also check how far the window's own work has got at that point.
TEST_F(ShellTest, ShowAndCloseStepsRunInOrderAroundTheWindowsOwn) {
    TSDIAppForm& f = create("/bilder/erstes.jpg");
    std::vector<std::string> log;
    // Makes a hook that logs one name. step is copied into the inner function because the
    // parameter is gone by the time the hook runs.
    auto record = [&](const char* step) { return [&, step] { log.push_back(step); }; };
    f.setShowHook(ShowStep::Zugang, [&] {
        log.push_back("Zugang");
        // The save items are enabled by design and switched off during the showing, so an enabled
        // item proves that this hook runs before that step.
        EXPECT_TRUE(f.action("Speichern1").isEnabled()); // nothing of the showing ran yet
    });
    f.setShowHook(ShowStep::ImportFlags, record("ImportFlags"));
    f.setShowHook(ShowStep::Weichmatrix, [&] {
        log.push_back("Weichmatrix");
        // The clip display has been filled by now, so this hook lies behind that step.
        EXPECT_EQ(f.clips->text(), QStringLiteral("[0,0 x 0,0]"));
    });
    f.setShowHook(ShowStep::SlideListe, [&] {
        log.push_back("SlideListe");
        // The folder field is still empty here and filled at TwainStart, so the window sets it
        // between these two hooks.
        EXPECT_TRUE(f.slideverz->text().isEmpty());
    });
    f.setShowHook(ShowStep::TwainStart, [&] {
        log.push_back("TwainStart");
        EXPECT_FALSE(f.slideverz->text().isEmpty());
    });
    f.setShowHook(ShowStep::RecentListe, record("RecentListe"));
    f.setShowHook(ShowStep::AusContainer, record("AusContainer"));
    f.setShowHook(ShowStep::DdePfad, record("DdePfad"));
    f.setShowHook(ShowStep::FilelisteLaden, record("FilelisteLaden"));
    // The file name passed to create comes back through ersterParameter, and this step is the last
    // of the showing.
    f.setShowHook(ShowStep::ErsteDatei,
                  [&] { log.push_back("ErsteDatei:" + f.ersterParameter()); });
    f.setCloseHook(CloseStep::SlideListe, [&] {
        log.push_back("close:SlideListe");
        // The window writes its own setting first, so the entry already exists when the first
        // close hook runs.
        EXPECT_TRUE(IniFile(iniPath()).ValueExists("Slideshow", "Initial"));
    });
    f.setCloseHook(CloseStep::TwainEnde, record("close:TwainEnde"));
    f.setCloseHook(CloseStep::FilelisteSpeichern, record("close:FilelisteSpeichern"));
    f.show();
    f.hide();
    // Showing again after hiding and closing a second time must add nothing to the log: ten show
    // steps and three close steps remain.
    f.show(); // the first showing only
    f.close();
    f.close();
    const std::vector<std::string> expected = {"Zugang",
                                               "ImportFlags",
                                               "Weichmatrix",
                                               "SlideListe",
                                               "TwainStart",
                                               "RecentListe",
                                               "AusContainer",
                                               "DdePfad",
                                               "FilelisteLaden",
                                               "ErsteDatei:/bilder/erstes.jpg",
                                               "close:SlideListe",
                                               "close:TwainEnde",
                                               "close:FilelisteSpeichern"};
    EXPECT_EQ(log, expected);
}

TEST_F(ShellTest, HintLineShowsStatusTextsOfControlsAndMenuItems) {
    TSDIAppForm& f = createShown();
    QAbstractButton& ask = f.button("askftk");
    // The tool tip and the hint line use different texts, so each is checked on its own.
    EXPECT_EQ(ask.toolTip(), QStringLiteral("Infos zur gezeigten\nGrafik abfragen"));
    EXPECT_EQ(f.button("helpbtn").toolTip(), QStringLiteral("Index der\nHilfe"));
    EXPECT_EQ(f.button("OpenBtn").toolTip(), QStringLiteral("Datei anzeigen"));

    // Sent by hand, so the test does not depend on where the mouse pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&ask, &enter);
    EXPECT_EQ(f.Statusbar->text(), QStringLiteral("Infos abfragen"));

    // This is how Qt announces a menu item's status text to a window, here without opening the
    // menu.
    f.action("Lschen1").showStatusText(&f);
    EXPECT_EQ(f.Statusbar->text(), QStringLiteral("Anzeige löschen"));

    // A control of another window reaches the same hint line.
    QDialog other;
    // This dialog has no parent, so its status text cannot climb through parent widgets to the
    // main window.
    QLineEdit field(&other);
    field.setStatusTip(QStringLiteral("Passwort eingeben"));
    QCoreApplication::sendEvent(&field, &enter);
    EXPECT_EQ(f.Statusbar->text(), QStringLiteral("Passwort eingeben"));
}

// The typed character is noted in abbruchTaste, and the key must still arrive at the control that
// has it.
TEST_F(ShellTest, TypedCharacterBecomesTheStopRequestAndGoesOn) {
    TSDIAppForm& f = createShown();
    ASSERT_EQ(f.abbruchTaste, 0u);
    struct Case {
        Qt::Key key;
        QString text;
        char32_t expected;
    };
    const Case cases[] = {
        {Qt::Key_A, QStringLiteral("a"), U'a'},
        {Qt::Key_Escape, QStringLiteral("\x1b"), U'\x1b'},
        {Qt::Key_Return, QStringLiteral("\r"), U'\r'},
        {Qt::Key_Odiaeresis, QStringLiteral("ö"), U'ö'},
    };
    for (const Case& c : cases) {
        // Cleared each round, so a value left from the previous key cannot satisfy the check.
        f.abbruchTaste = 0;
        bool reached = false;
        struct Probe : QObject {
            bool* reached;
            // Returns false so that the event goes on to the control; the probe merely notes that
            // it came.
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::KeyPress) {
                    *reached = true;
                }
                return false;
            }
        } probe;
        probe.reached = &reached;
        f.anzeige->installEventFilter(&probe);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        // The event goes straight to the zoom box, so the keyboard focus plays no part.
        QCoreApplication::sendEvent(f.anzeige, &press);
        f.anzeige->removeEventFilter(&probe);
        EXPECT_EQ(f.abbruchTaste, c.expected);
        EXPECT_TRUE(reached);
    }
    // Keys without a character and keys of other windows leave it alone.
    f.abbruchTaste = U'x';
    // Shift carries no text, so there is no character to store and the x set before must survive.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(f.anzeige, &shift);
    // A separate top-level window: its b must not count as a stop request for the main window.
    QWidget other;
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(&other, &b);
    EXPECT_EQ(f.abbruchTaste, U'x');
}

TEST_F(ShellTest, ClockShowsTheTimeOfDayInTheLongFormat) {
    TSDIAppForm& f = createShown();
    EXPECT_EQ(f.Timer1->interval(), 1000);
    EXPECT_TRUE(f.Timer1->isActive());
    // The clock may move on by a second during the call. With the time taken before and after,
    // either text is accepted.
    const QTime before = QTime::currentTime();
    // Called directly, since the first tick comes a full second after the start.
    f.Timer1Timer();
    const QTime after = QTime::currentTime();
    const QString format = uhrzeitFormat(QLocale::system().timeFormat(QLocale::LongFormat));
    const QString shown = f.Uhr->text();
    EXPECT_TRUE(shown == QLocale::system().toString(before, format) ||
                shown == QLocale::system().toString(after, format))
        << shown.toStdString();
    // Reading the text back with the same format shows that the format yields a complete time and
    // no leftover characters.
    EXPECT_TRUE(QTime::fromString(shown, format).isValid()) << shown.toStdString();
}

TEST(ClockFormat, LongTimeFormatWithoutItsZone) {
    EXPECT_EQ(uhrzeitFormat(QStringLiteral("HH:mm:ss t")), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(uhrzeitFormat(QStringLiteral("h:mm:ss AP t")), QStringLiteral("h:mm:ss AP"));
    // The zone may also stand in front; its blank goes with it, so no space is left at the edge.
    EXPECT_EQ(uhrzeitFormat(QStringLiteral("tt HH:mm")), QStringLiteral("HH:mm"));
    // The t inside quotes is literal text and must stay.
    EXPECT_EQ(uhrzeitFormat(QStringLiteral("HH 'at' mm")), QStringLiteral("HH 'at' mm"));
}

TEST_F(ShellTest, OtherPartsAttachAndConnectByName) {
    struct Part {
        TSDIAppForm& form;
        int clicks = 0;
        explicit Part(TSDIAppForm& f, int start) : form(f), clicks(start) {
            // Menu items and buttons are connected through the same call. The functions hold this,
            // so the part has to stay at one address for as long as they can be called.
            form.connectCommand("OpenItem", [this] { ++clicks; });
            form.connectCommand("OpenBtn", [this] { ++clicks; });
        }
    };
    struct Dialog : QDialog {
        explicit Dialog(TSDIAppForm& f) : QDialog(&f) {}
    };
    TSDIAppForm& f = create();
    // attach passes the window first and then the given arguments, so the count starts at 10. One
    // menu item and one button bring it to 12.
    Part& part = f.attach<Part>(10);
    f.addForm("Dialog", std::make_unique<Dialog>(f));
    EXPECT_EQ(f.part<Part>(), &part);
    // Forms and parts are kept apart: a dialog added with addForm is not found as a part.
    EXPECT_EQ(f.part<Dialog>(), nullptr);
    f.action("OpenItem").trigger();
    f.button("OpenBtn").click();
    EXPECT_EQ(part.clicks, 12);
    EXPECT_NO_THROW(f.dialog<Dialog>());
    // Asking for a type that no added form has is an error and does not give a null pointer.
    EXPECT_THROW(f.dialog<QMainWindow>(), std::logic_error);
    EXPECT_THROW(f.action("GibtEsNicht"), std::out_of_range);
    // Names of menu items and buttons are looked up separately, so OpenItem is unknown as a
    // button.
    EXPECT_THROW(f.button("OpenItem"), std::out_of_range);
    EXPECT_EQ(f.formNames(), std::vector<std::string>{"Dialog"});
}

TEST(ProgramFolder, SettingsFileBesideTheProgram) {
    EXPECT_EQ(iniPfadFuer("/opt/bildax"), "/opt/bildax/pikt12.ini");
    // A closing slash is not doubled, and an empty folder gives the same result as the root.
    EXPECT_EQ(iniPfadFuer("/opt/bildax/"), "/opt/bildax/pikt12.ini");
    EXPECT_EQ(iniPfadFuer("/"), "/pikt12.ini");
    EXPECT_EQ(iniPfadFuer(""), "/pikt12.ini");
}

} // namespace
} // namespace bildax::shell
