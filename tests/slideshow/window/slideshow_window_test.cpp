// Slide shows and scripts on the main window, through the real open roads
// and the window's own drop handling, on the test's clock.
#include "slideshow/window/slideshow_fixture.h"

#include "editing/edit_commands.h"
#include "platform/dock/dock_bar.h"
#include "platform/dock/folder_edit.h"
#include "platform/fximage/fx_image.h"

#include <QAction>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include <ctime>
#include <filesystem>

namespace bildax::slideshow {
namespace {

using Lines = std::vector<std::string>;

// What the window showed at each wait: the picture's name and its effect.
struct Seen {
    // Copied from bild.aktDateiname, the full path as picture() returns it, so it compares
    // directly with the names the tests keep.
    std::string name;
    int effect;
    // Derived from the OpenBtn button: a disabled button counts as a locked window.
    bool locked;
    bool docksHidden;
    // Compares member by member, so a whole vector of waits can be checked with one EXPECT_EQ,
    // effects and lock state included.
    bool operator==(const Seen&) const = default;
};

// Base of the show, script and drop tests. Each one installs clock.onSleep, and that callback is
// the probe: it runs in the middle of a wait, while the picture is up and the window is in its
// show state, which has been undone again by the time the click returns.
class SlideShowOnWindow : public SlideshowWindowTest {
protected:
    // One entry for each wait, in order. A test that runs a second show must clear it first, since
    // the callbacks append and nothing else empties it.
    std::vector<Seen> seen;

    // Notes at every wait what is shown, then lets the clock run on.
    void watchWaits() {
        // The picture, the lock and the bars are read here because LOESCHEN, DOCKS EIN and the
        // unlocking at the end of a show wipe them out before the test gets control back.
        clock.onSleep = [this](std::int64_t until) {
            seen.push_back({form->bild.aktDateiname, form->Image->Effect(), !unlocked(),
                            form->hauptdock->isHidden()});
            // With onSleep set, ManualClock::sleepMs returns before it moves the clock itself, so
            // the callback has to do it. Left out, the wait would never reach its end. The 0
            // returned means no real time may be slept.
            clock.now = until;
            return std::int64_t{0};
        };
    }
    // Takes the way of a user: folder text first, then the button. The click runs the whole show
    // before it returns, so callers check results straight afterwards. On a disabled button
    // click() does nothing.
    void startFolderShow(const std::string& folder) {
        form->slideverz->setText(QString::fromStdString(folder));
        form->button("startslide").click();
    }
    // Drops effect and lock state, for tests whose callback fills those with constants.
    std::vector<std::string> seenNames() const {
        std::vector<std::string> names;
        for (const Seen& s : seen) {
            names.push_back(s.name);
        }
        return names;
    }
};

TEST_F(SlideShowOnWindow, FolderShowWithDefaultSettings) {
    createAll();
    const Lines names{picture("a.bmp"), picture("b.jpg", pictfilter::kTypeJpeg), picture("c.bmp")};
    // A file that is no picture, in the same folder; the count of three waits below shows that it
    // is passed over.
    bildax::test::writeFile(pictures / "notiz.txt", "x");
    watchWaits();
    startFolderShow(pictures.str());

    // An ASSERT, because the loop below indexes seen up to 2.
    ASSERT_EQ(seen.size(), 3u);
    // The expected recording is built up as three opening lines, three for each picture and three
    // closing ones, 15 for this folder.
    Lines expected{"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS AUS"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].name, names[i]);
        EXPECT_TRUE(seen[i].locked);
        EXPECT_TRUE(seen[i].docksHidden);
        // The effect is chosen at random, so just its range is checked; the value seen on the
        // window then goes into the expected EFFEKT line, which ties the recording to what was
        // shown.
        EXPECT_GE(seen[i].effect, 0);
        EXPECT_LE(seen[i].effect, 39);
        expected.insert(expected.end(), {"EFFEKT " + std::to_string(seen[i].effect),
                                         "SHOW " + names[i], "WARTE 1"});
    }
    expected.insert(expected.end(), {"ENDE", "DOCKS EIN", "LOESCHEN"});
    EXPECT_EQ(recorded(), expected);
    // Three pictures with WARTE 1 each: 3 times 1000 ms on a clock that started at 0.
    EXPECT_EQ(clock.now, 3000);
    // The closing LOESCHEN has removed the last picture.
    EXPECT_EQ(form->bild.aktDib, 0u);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("BILDAX 1.2"));
    EXPECT_EQ(form->Statusbar->text(), QStringLiteral("Warte auf Ende..."));
    EXPECT_TRUE(docksShown());
    EXPECT_TRUE(unlocked());
    EXPECT_TRUE(ui.messages().isEmpty());
    // The quiet road remembers what it showed.
    EXPECT_EQ(listen().fileliste().entries(), names);
}

TEST_F(SlideShowOnWindow, SettingsReachTheShow) {
    createAll();
    const std::string a = picture("a.bmp");
    // The case without a recording has to stay first: the loop does not delete test.sct, and the
    // later cases write it. In the expected lines \xC4 is a single Latin-1 byte; the escape ends
    // there because N is no hex digit.
    const struct {
        const char* ini;
        Lines expected;
    } cases[] = {
        {"[Slideshow]\nImmer Skript=0\n", {}},
        {"[Skript]\nPfad=0\n",
         {"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS AUS", "EFFEKT 0", "SHOW a.bmp",
          "WARTE 1", "ENDE", "DOCKS EIN", "LOESCHEN"}},
        {"[Slideshow]\nDockbar=0\n",
         {"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS UNVER\xC4NDERT", "EFFEKT 0", "SHOW " + a,
          "WARTE 1", "ENDE", "DOCKS UNVER\xC4NDERT", "LOESCHEN"}},
        {"[Slideshow]\nLoeschen=0\n",
         {"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS AUS", "EFFEKT 0", "SHOW " + a, "WARTE 1",
          "ENDE", "DOCKS EIN"}},
        {"[Slideshow]\nWarten=-2\n",
         {"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS AUS", "EFFEKT 0", "SHOW " + a,
          "WARTE -2", "ENDE", "DOCKS EIN", "LOESCHEN"}},
    };
    for (const auto& c : cases) {
        // Effekte=1 stands in every case and makes the effect a fixed 0, so whole recordings can
        // be compared. The settings are rewritten under the same open window, which means a show
        // has to read them when it starts.
        writeIni(std::string("[Misc]\nEffekte=1\n") + c.ini);
        // Back to zero for each case, or the times checked below would add up over the loop.
        clock.now = 0;
        startFolderShow(pictures.str());
        EXPECT_EQ(recorded(), c.expected) << c.ini;
        // Eight lines mark the Loeschen=0 case, the one recording that stops at DOCKS EIN and
        // leaves its picture up. The others have nine lines, or none. A new case with eight lines
        // would have to keep its picture too.
        EXPECT_EQ(form->bild.aktDib != 0, c.expected.size() == 8) << c.ini;
        // A wait of -2 seconds ends at once and leaves the clock at 0. The other cases wait one
        // second, the one without a recording included.
        EXPECT_EQ(clock.now, std::string(c.ini).find("Warten") != std::string::npos ? 0 : 1000);
        EXPECT_TRUE(docksShown());
        EXPECT_TRUE(unlocked());
        // Takes away the picture that Loeschen=0 leaves, so the next case's check of aktDib starts
        // from an empty window.
        clearPicture(*form);
    }
}

TEST_F(SlideShowOnWindow, SortedByNameIgnoringCase) {
    createAll();
    // Created out of order and in mixed case: a plain byte comparison would give B, C, a, since
    // capitals sort before small letters.
    const std::string b = picture("B.bmp");
    const std::string a = picture("a.bmp");
    const std::string c = picture("C.bmp");
    watchWaits();
    // The folder text ends in a slash here, yet the names shown must equal those of picture(),
    // with no doubled slash in them.
    startFolderShow(pictures.str() + "/");
    EXPECT_EQ(seenNames(), (Lines{a, b, c}));
}

TEST_F(SlideShowOnWindow, KeyDuringTheSecondOfFivePictures) {
    createAll();
    Lines names;
    for (const char* n : {"1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp"}) {
        names.push_back(picture(n));
    }
    // Real time, beside the test's clock: it tells a wait that was woken from one that slept out
    // its 60 seconds.
    QElapsedTimer real;
    real.start();
    clock.onSleep = [this](std::int64_t until) {
        seen.push_back({form->bild.aktDateiname, 0, false, false});
        // The first wait runs out as usual, so the key falls into the second picture.
        if (seen.size() < 2) {
            clock.now = until;
            return std::int64_t{0};
        }
        // Half way through the second wait a key is typed; the wait sleeps
        // until it comes.
        clock.now = until - 500;
        // The key is only queued here. It is delivered when the wait runs its event loop, after
        // this callback has returned.
        postKey();
        // The clock stands 500 ms short of the end and nothing moves it on, so the key alone can
        // end this wait before a real minute is over.
        return std::int64_t{60000};
    };
    startFolderShow(pictures.str());

    EXPECT_LT(real.elapsed(), 30000);
    EXPECT_EQ(seenNames(), (Lines{names[0], names[1]}));
    // The effects are random, so their numbers are cut out of the recording itself: "EFFEKT " is 7
    // characters long, and the lines stand at 3 and 6, after three opening lines and three for the
    // first picture. The closing lines are there although the show was broken off.
    EXPECT_EQ(recorded(), (Lines{"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS AUS",
                                 "EFFEKT " + recorded()[3].substr(7), "SHOW " + names[0], "WARTE 1",
                                 "EFFEKT " + recorded()[6].substr(7), "SHOW " + names[1], "WARTE 1",
                                 "ENDE", "DOCKS EIN", "LOESCHEN"}));
    EXPECT_TRUE(docksShown());
    EXPECT_TRUE(unlocked());
    // The key that ended the show stays noted after the run.
    EXPECT_NE(form->abbruchTaste, 0u);
}

// Closing the window ends a show's wait at once; the show then ends without
// touching the freed picture.
TEST_F(SlideShowOnWindow, CloseDuringAWaitEndsTheShowAtOnce) {
    createAll();
    for (const char* n : {"1.bmp", "2.bmp", "3.bmp"}) {
        picture(n);
    }
    QElapsedTimer real;
    real.start();
    clock.onSleep = [this](std::int64_t) {
        seen.push_back({form->bild.aktDateiname, 0, false, false});
        // Queued, so that the window closes from within the wait's event loop and not inside the
        // clock's callback. The clock is never moved, which leaves the closing as the thing that
        // ends the wait.
        QMetaObject::invokeMethod(
            form.get(), [this] { form->close(); }, Qt::QueuedConnection);
        return std::int64_t{60000};
    };
    startFolderShow(pictures.str());

    EXPECT_LT(real.elapsed(), 30000);
    // No second wait: the remaining two pictures are not shown.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->bild.aktDib, 0u);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(SlideShowOnWindow, RecordedShowReplaysWithTheSamePicturesAndEffects) {
    createAll();
    picture("a.bmp");
    picture("b.bmp");
    picture("c.bmp");
    watchWaits();
    // A fixed seed makes the recorded effects repeatable, and the other seed further down makes it
    // certain that equal effects come from the script.
    form->zufall().seed(7);
    startFolderShow(pictures.str());
    // A copy, since seen is cleared and filled again by the replay.
    const std::vector<Seen> shown = seen;
    ASSERT_EQ(shown.size(), 3u);

    seen.clear();
    form->zufall().seed(99); // the quiet road would choose other effects
    // The answer has to be lined up before the action is triggered, because the file question
    // comes up inside trigger().
    ui.answerFile(QString::fromStdString(testSct()));
    form->action("Scriptausfhren1").trigger();
    // Compares names, effects, lock and hidden bars for each wait in turn, so the replay has to
    // treat the window as the first show did.
    EXPECT_EQ(seen, shown);
    EXPECT_EQ(form->bild.aktDib, 0u);
    EXPECT_TRUE(docksShown());
    EXPECT_TRUE(unlocked());
}

TEST_F(SlideShowOnWindow, UnwritableTestSctSaysSoAndUnlocks) {
    createAll();
    picture("a.bmp");
    // A directory of that name makes opening the file for writing fail, whatever rights the user
    // running the tests has.
    std::filesystem::create_directory(testSct());
    startFolderShow(pictures.str());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0],
              QStringLiteral("Das aufgezeichnete Skript %1 kann nicht geschrieben werden.")
                  .arg(QString::fromStdString(testSct())));
    EXPECT_TRUE(unlocked());
    EXPECT_TRUE(docksShown());
}

TEST_F(SlideShowOnWindow, WaitsSleepWithoutBurningTheProcessor) {
    createAll();
    slides().setClock(nullptr); // the steady clock
    // std::clock counts the processor time of the process, not the time that passes, so a sleeping
    // wait hardly adds to it.
    const std::clock_t before = std::clock();
    QElapsedTimer real;
    real.start();
    ScriptRunner(slides()).run({std::string(kScriptHeader), "WARTE 1"});
    const double cpuSeconds = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    EXPECT_GE(real.elapsed(), 990); // the clocks count whole milliseconds
    // A loop that kept asking the clock would use about one second of processor time for this
    // one-second wait; half of that leaves room for slow machines.
    EXPECT_LT(cpuSeconds, 0.5);
}

TEST_F(SlideShowOnWindow, StartControlsFollowTheFolderText) {
    createAll();
    QAbstractButton& start = form->button("startslide");
    // The empty text comes first and the folder second, so the pass through the loop also shows
    // the controls being enabled again, and it leaves them enabled for the last part of the test.
    for (const QString& folder : {QString(), QString::fromStdString(pictures.str())}) {
        form->slideverz->setText(folder);
        // The button's state is brought up to date when the pointer enters it, and the menu item's
        // when its menu is about to open; both moments are imitated here without a mouse.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(&start, &enter);
        EXPECT_EQ(start.isEnabled(), !folder.isEmpty());
        emit form->menu("Slideshow1").aboutToShow();
        EXPECT_EQ(form->action("ausVerzeichnis1").isEnabled(), !folder.isEmpty());
    }
    // An empty folder text starts nothing.
    form->slideverz->setText(QString());
    // The menu has not been opened since the text was emptied. The action is still enabled from
    // the loop, so the trigger gets through and the empty text has to be caught behind it; a
    // disabled action would ignore trigger().
    form->action("ausVerzeichnis1").trigger();
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_FALSE(std::filesystem::exists(testSct()));
}

// ---- The script runner on the window

class ScriptOnWindow : public SlideShowOnWindow {};

TEST_F(ScriptOnWindow, RunsFromTheMenu) {
    createAll();
    const std::string a = picture("a.bmp");
    ui.answerFile(QString::fromStdString(
        script({"SKRIPTFILE BILDAX 1.2d", "EFFEKT 42", "SHOW " + a, "WARTE 3", "DOCKS AUS"})));
    watchWaits();
    form->action("Scriptausfhren1").trigger();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].title, QStringLiteral("Skriptdateien laden"));
    EXPECT_EQ(ui.fileRequests()[0].filter, QStringLiteral("Skripte|*.sct"));
    EXPECT_EQ(ui.fileRequests()[0].defaultSuffix, QStringLiteral("sct"));
    // The script asks for effect 42, one past the last index of the 42 names, and the picture
    // comes up with 41. The bars are still visible during the wait because DOCKS AUS stands after
    // WARTE.
    EXPECT_EQ(seen, (std::vector<Seen>{{a, 41, true, false}}));
    EXPECT_EQ(clock.now, 3000);
    EXPECT_TRUE(form->hauptdock->isHidden()); // as the script left them
    EXPECT_TRUE(form->funktionbar->isHidden());
    EXPECT_NE(form->bild.aktDib, 0u);
    EXPECT_TRUE(unlocked());
}

TEST_F(ScriptOnWindow, NoHeaderIsRefused) {
    createAll();
    // Right but for its small letters: the header must match in case too. DOCKS AUS behind it
    // shows whether the run went on.
    ui.answerFile(QString::fromStdString(script({"skriptfile bildax 1.2d", "DOCKS AUS"})));
    form->action("Scriptausfhren1").trigger();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Kein gültiges Skriptfile")});
    EXPECT_TRUE(docksShown());
}

TEST_F(ScriptOnWindow, KeySentDuringATenSecondWaitEndsTheRun) {
    createAll();
    const std::string a = picture("a.bmp");
    form->abbruchTaste = 'q'; // typed before the run: no stop
    QElapsedTimer real;
    real.start();
    clock.onSleep = [this](std::int64_t until) {
        // The wait of ten seconds is stopped at 3000 ms, and the clock has to stand there at the
        // end.
        clock.now = until - 7000;
        postKey();
        return std::int64_t{60000};
    };
    // LOESCHEN and the second DOCKS AUS follow the wait and must not be reached. The first DOCKS
    // AUS does run, so visible bars at the end mean that breaking off a run brings them back.
    ScriptRunner(slides()).run({std::string(kScriptHeader), "DOCKS AUS", "SHOW " + a, "WARTE 10",
                                "LOESCHEN", "DOCKS AUS"});
    EXPECT_LT(real.elapsed(), 30000);
    EXPECT_EQ(clock.now, 3000);
    EXPECT_TRUE(docksShown());
    EXPECT_TRUE(unlocked());
    EXPECT_NE(form->bild.aktDib, 0u); // the last picture stays
    EXPECT_EQ(form->bild.aktDateiname, a);
}

TEST_F(ScriptOnWindow, BadNumberEndsTheRunUnlockedWithBars) {
    createAll();
    ScriptRunner(slides()).run({std::string(kScriptHeader), "DOCKS AUS", "WARTE drei"});
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("Ungültige Zahl in Zeile 3 des Skripts: „drei“")});
    EXPECT_TRUE(docksShown());
    EXPECT_TRUE(unlocked());
}

TEST_F(ScriptOnWindow, AfterLoeschenAPictureCommandFindsNoPicture) {
    createAll();
    form->attach<editing::EditCommands>();
    const std::string a = picture("a.bmp");
    ScriptRunner(slides()).run({std::string(kScriptHeader), "SHOW " + a, "LOESCHEN"});
    EXPECT_EQ(form->bild.aktDib, 0u);
    EXPECT_TRUE(form->bild.aktDateiname.empty());
    EXPECT_EQ(form->clips->text(), QStringLiteral("[0,0 x 0,0]"));
    form->action("Graustufen1").trigger();
    // With aktDib at 0 the command answers with a beep and no message.
    EXPECT_EQ(ui.beeps(), 1);
}

// ---- Files dropped on the window

class DropOnWindow : public SlideShowOnWindow {
protected:
    // A drop from a file manager: text/uri-list with CR LF after each URI.
    bool drop(const Lines& names, QWidget* target = nullptr) {
        QByteArray list;
        for (const std::string& name : names) {
            // Slashes are left unescaped to keep the path readable as a path, while spaces and
            // umlauts are encoded from UTF-8: "z ä.bmp" becomes "z%20%C3%A4.bmp".
            list += "file://" + QUrl::toPercentEncoding(QString::fromStdString(name), "/") + "\r\n";
        }
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), list);
        QWidget* to = target != nullptr ? target : form.get();
        // The enter event has to precede the drop, since Qt offers a drop to a widget that has
        // accepted the drag. Both events merely point to data, which therefore lives until the end
        // of this function.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &dropped);
        QCoreApplication::processEvents(); // the show starts after the drop
        return enter.isAccepted() && dropped.isAccepted();
    }
};

TEST_F(DropOnWindow, TwoFilesStartAShowOfBoth) {
    createAll();
    picture("alt.bmp");
    startFolderShow(pictures.str()); // an earlier recording
    // Dropped as z, then a: unlike a folder show, a dropped list keeps its order and is not sorted
    // by name.
    const std::string z = picture("z ä.bmp");
    const std::string a = picture("a.bmp");
    watchWaits();
    EXPECT_TRUE(drop({z, a}));
    EXPECT_EQ(seenNames(), (Lines{z, a}));
    const Lines lines = recorded();
    // 3 opening lines, 2 times 3 for the pictures and 3 closing lines. More would mean that the
    // earlier recording was added to instead of replaced.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[4], "SHOW " + z);
    EXPECT_EQ(lines[7], "SHOW " + a);
    EXPECT_TRUE(unlocked());
}

TEST_F(DropOnWindow, OneFileOpensOnTheUsersRoad) {
    createAll();
    // A marker in place of a recording: if it is still there at the end, opening a single file has
    // recorded nothing.
    bildax::test::writeFile(testSct(), "alt");
    const std::string a = picture("a.bmp");
    form->Image->setEffect(17);
    EXPECT_TRUE(drop({a}));
    EXPECT_EQ(form->bild.aktDateiname, a);
    EXPECT_NE(form->bild.aktDib, 0u);
    EXPECT_EQ(form->Image->Effect(), 17); // the user's road chooses no effect
    EXPECT_EQ(listen().recent().entries(), Lines{a});
    EXPECT_EQ(bildax::test::readFile(testSct()), "alt");
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_TRUE(unlocked());
}

TEST_F(DropOnWindow, DropsOnControlsReachTheWindow) {
    createAll();
    const std::string a = picture("a.bmp");
    EXPECT_TRUE(drop({a}, form->Statusbar));
    EXPECT_EQ(form->bild.aktDateiname, a);
}

TEST_F(DropOnWindow, LockedWindowRefusesDrops) {
    createAll();
    const std::string a = picture("a.bmp");
    const std::string b = picture("b.bmp");
    form->sperre_alles();
    // Two files and one file take different ways when accepted, so both are tried on the locked
    // window.
    EXPECT_FALSE(drop({a, b}));
    EXPECT_FALSE(drop({a}));
    EXPECT_EQ(form->bild.aktDib, 0u);
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_FALSE(std::filesystem::exists(testSct()));
    form->gib_frei();
}

// ---- What arrives while a show waits

class ArrivingDuringAShow : public DropOnWindow {};

// During the first wait of a show of three pictures, each case's events
// arrive in the wait's event loop; none starts a second show or script.
TEST_F(ArrivingDuringAShow, NothingStartsARunInsideTheShow) {
    createAll();
    const Lines names{picture("a.bmp"), picture("b.bmp"), picture("c.bmp")};
    // Lies in the same folder and sorts last, so it is the fourth picture of the show. The drop
    // case uses the same file: a show started by it would make the name turn up again.
    const std::string other = picture("x.bmp");
    QAbstractButton& start = form->button("startslide");
    // The hover comes before the click because it is what refreshes the start button, and the
    // folder text alone would allow a start. The posted event and the zero timer both wait for the
    // event loop of the running show.
    const auto hoverAndClick = [this, &start] {
        QCoreApplication::postEvent(&start,
                                    new QEnterEvent(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2)));
        QTimer::singleShot(0, form.get(), [&start] { start.click(); });
    };
    const struct {
        const char* name;
        std::function<void()> arrives;
        // How many beeps the refusal gives: 0 where the click meets a disabled button or the drop
        // is turned away, 1 where a command is reached and declines.
        int beeps;
        bool staysLocked;
    } cases[] = {
        {"hover, then a click on startslide", hoverAndClick, 0, true},
        {"Aus Verzeichnis",
         [this] {
             // Opening the menu first refreshes its item, as a user's click would.
             emit form->menu("Slideshow1").aboutToShow();
             form->action("ausVerzeichnis1").trigger();
         },
         1, true},
        {"Script ausführen", [this] { form->action("Scriptausfhren1").trigger(); }, 1, true},
        // A command run from the menu meanwhile has locked and unlocked the
        // window (the lock is not counted): the start button is enabled.
        {"unlocked by a command, then a hover and a click",
         [this, hoverAndClick] {
             form->sperre_alles();
             form->gib_frei();
             hoverAndClick();
         },
         1, false},
        {"unlocked by a command, then a drop",
         [this, other] {
             form->sperre_alles();
             form->gib_frei();
             // drop() processes events itself, so a show it had queued would start right here,
             // inside the wait of the running one.
             EXPECT_FALSE(drop({other, other}));
         },
         0, false},
    };
    for (const auto& c : cases) {
        // The count runs on over all cases, so each case looks at its own difference.
        const int beepsBefore = ui.beeps();
        seen.clear();
        std::vector<bool> startEnabled;
        // Holds references to locals of this pass of the loop; it is replaced before the next show
        // starts, and no show runs after the loop.
        clock.onSleep = [&](std::int64_t until) {
            seen.push_back({form->bild.aktDateiname, 0, !unlocked(), false});
            startEnabled.push_back(start.isEnabled());
            // Events arrive in the first wait only; the later waits just pass, and show the state
            // those events have left behind.
            if (seen.size() != 1) {
                clock.now = until;
                return std::int64_t{0};
            }
            c.arrives();
            // The wait ends after what arrived.
            QTimer::singleShot(0, form.get(), [this, until] { clock.now = until; });
            // Allows a long real sleep so that the event loop runs; the timer set above, queued
            // after the arrivals, moves the clock and so ends the wait.
            return std::int64_t{60000};
        };
        startFolderShow(pictures.str());

        EXPECT_EQ(seenNames(), (Lines{names[0], names[1], names[2], other})) << c.name;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // The first entry is noted before anything arrives, so it is locked in every case.
            // After that it depends on whether the case unlocked the window.
            const bool locked = c.staysLocked || i == 0;
            EXPECT_EQ(seen[i].locked, locked) << c.name << " " << i;
            EXPECT_EQ(startEnabled[i], !locked) << c.name << " " << i;
        }
        EXPECT_EQ(ui.beeps() - beepsBefore, c.beeps) << c.name;
        EXPECT_TRUE(ui.fileRequests().empty()) << c.name;       // no script chosen
        EXPECT_EQ(recorded().size(), 3u + 4 * 3 + 3) << c.name; // the four pictures only
        EXPECT_TRUE(unlocked()) << c.name;
        EXPECT_TRUE(start.isEnabled()) << c.name;
        EXPECT_TRUE(docksShown()) << c.name;
    }
}

TEST_F(DropOnWindow, NoLocalFilesNoDrop) {
    createAll();
    QMimeData data;
    data.setText(QStringLiteral("nur Text"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &enter);
    // Plain text carries no file addresses, so the drag is turned away on entering, before any
    // drop.
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
} // namespace bildax::slideshow
