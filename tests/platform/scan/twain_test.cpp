// The five scanner operations against SANE's "test" backend: device choice,
// scans on their own thread that end in a scan event, cancelling, errors;
// and against a device that gets stuck, which never holds up the GUI.
#include "platform/dib/dib_fixtures.h"
#include "platform/scan/sane_api.h"
#include "platform/scan/scan_progress.h"
#include "platform/scan/source_dialog.h"
#include "platform/scan/twain.h"
#include "support/sane_test_backend.h"
#include "support/scripted_interaction.h"
#include "support/stuck_sane.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bildax::scan {
namespace {

using dib::fixtures::info;

// A window that notes every scan event: size and depth of its picture.
class Receiver : public QWidget {
public:
    struct Picture {
        int width;
        int height;
        int bits;
    };
    std::vector<Picture> pictures;

protected:
    // Only the header values are copied. The picture stays with the event and is freed with it, so
    // the receiver never owns a handle.
    bool event(QEvent* e) override {
        if (e->type() == ScanEvent::kType) {
            const auto h = info(static_cast<ScanEvent*>(e)->dib());
            pictures.push_back({h.biWidth, h.biHeight, h.biBitCount});
        }
        return QWidget::event(e);
    }
};

template <class Window> Window* visibleWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<Window*>(w); p != nullptr && p->isVisible()) {
            return p;
        }
    }
    return nullptr;
}

ScanProgress* progressWindow() { return visibleWindow<ScanProgress>(); }

// A colour scan of 944 x 1181 pixels whose data come slowly: about ten
// seconds if nobody stops it.
constexpr const char* kSlowScan = "mode Color\nresolution 300\nread-delay true\n"
                                  "read-delay-duration 100000\n";

// The device names a scan opened, through the real library.
std::vector<std::string> opened;
// Notes the name and passes the call on, so the scan still reaches the backend. The list is global
// because a plain function in the table has no object to write to.
SANE_Status recordingOpen(SANE_String_Const name, SANE_Handle* h) {
    opened.emplace_back(name);
    return realSaneApi().open(name, h);
}
SANE_Status failingInit(SANE_Int*, SANE_Auth_Callback) { return SANE_STATUS_IO_ERROR; }

// The dialog's list, once the search has brought it.
void waitForList(SourceDialog& dialog) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.searching(); }, 20000));
}

using Stuck = test::StuckSane;

class Twain : public ::testing::Test {
protected:
    test::ScriptedInteraction ui;
    std::unique_ptr<Receiver> window = std::make_unique<Receiver>();
    TwainHandle handle = 0;
    // The real functions with just open exchanged in start, so everything else behaves as in the
    // program.
    SaneApi recording = realSaneApi();

    void start(const std::string& settings) {
        test::SaneTestBackend::instance().enable(settings);
        recording.open = recordingOpen;
        opened.clear();
        setSaneApi(&recording);
        handle = TWAININITIALIZE(window.get(), "BILDAX");
        ASSERT_NE(handle, 0u);
    }
    // The scanner layer on a device that gets stuck at `where`.
    void startStuck(Stuck::Where where, Stuck::Until until = Stuck::Until::Cancel) {
        Stuck::instance().reset(where, until);
        setSaneApi(&Stuck::instance().api());
        handle = TWAININITIALIZE(window.get(), "BILDAX");
        ASSERT_NE(handle, 0u);
    }
    void TearDown() override {
        TWAINTERMINATE(handle);
        // A thread left in a stuck device ends once it is let go.
        Stuck::instance().release();
        EXPECT_TRUE(QTest::qWaitFor([] { return !saneRunning(); }, 20000));
        setSaneApi(nullptr);
        window.reset();
        EXPECT_FALSE(saneRunning());
        EXPECT_EQ(progressWindow(), nullptr);
        EXPECT_EQ(mem::GlobalLiveCount(), 0u);
    }
    // Runs the event loop until the scan has ended one way or the other.
    void waitForScanEnd() {
        EXPECT_TRUE(QTest::qWaitFor([] { return progressWindow() == nullptr; }, 20000));
        QCoreApplication::processEvents(); // the scan event posted at the end
    }
};

TEST_F(Twain, AScanArrivesAsAScanEventWithTheBackendsPicture) {
    for (const auto& [settings, bits] :
         {std::pair{"mode Color\ndepth 8\n", 24}, std::pair{"mode Gray\ndepth 8\n", 8}}) {
        SCOPED_TRACE(settings);
        start(settings);
        // The same window serves both rounds, so the first picture has to go before the second is
        // counted.
        window->pictures.clear();
        ASSERT_TRUE(TWAINAQUIRE(handle));
        ScanProgress* progress = progressWindow();
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->windowTitle(), QStringLiteral("BILDAX - Scannen"));
        EXPECT_TRUE(progress->isModal());
        waitForScanEnd();
        ASSERT_EQ(window->pictures.size(), 1u);
        // 80 / 25.4 * 50 is 157.48 and 100 / 25.4 * 50 is 196.85; both are rounded down.
        EXPECT_EQ(window->pictures[0].width, 157); // 80 x 100 mm at 50 dpi
        EXPECT_EQ(window->pictures[0].height, 196);
        EXPECT_EQ(window->pictures[0].bits, bits);
        // The event's picture went with the event.
        EXPECT_EQ(mem::GlobalLiveCount(), 0u);
        EXPECT_TRUE(ui.messages().isEmpty());
        // Ends the session so that the next round can start with other settings.
        TWAINTERMINATE(handle);
    }
}

TEST_F(Twain, HandlesAreNewEachTimeAndEndOnce) {
    start("");
    const TwainHandle second = TWAININITIALIZE(window.get(), "BILDAX");
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, handle);
    TWAINTERMINATE(second);
    EXPECT_TRUE(saneRunning()); // the first one still uses it
    // Ending a handle twice has no effect: it must not count against the first one, which still
    // needs SANE. An ended handle is refused by the other calls as well.
    TWAINTERMINATE(second);
    TWAINTERMINATE(0);
    EXPECT_FALSE(TWAINAQUIRE(second));
    EXPECT_FALSE(TWAINSELECTDS(second));
}

TEST_F(Twain, TheChosenScannerIsUsedAndShownAgain) {
    start("mode Gray\n");
    std::vector<std::string> listed;
    ui.onDialog(QStringLiteral("SourceDialog"), [&](QDialog& d) {
        auto& dialog = static_cast<SourceDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Scanner auswählen"));
        waitForList(dialog);
        EXPECT_FALSE(dialog.keinGeraet->isVisible());
        for (int i = 0; i < dialog.geraete->count(); ++i) {
            listed.push_back(dialog.geraete->item(i)->toolTip().toStdString());
        }
        EXPECT_EQ(dialog.geraete->currentRow(), 0);
        dialog.geraete->setCurrentRow(1);
        dialog.auswahl->click();
    });
    EXPECT_TRUE(TWAINSELECTDS(handle));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].rfind("test:1", 0), 0u);

    ASSERT_TRUE(TWAINAQUIRE(handle));
    waitForScanEnd();
    EXPECT_EQ(opened, std::vector<std::string>{"test:1"});

    // Shown again with that choice; cancelling keeps it.
    ui.onDialog(QStringLiteral("SourceDialog"), [](QDialog& d) {
        auto& dialog = static_cast<SourceDialog&>(d);
        waitForList(dialog);
        EXPECT_EQ(dialog.geraete->currentRow(), 1);
        dialog.geraete->setCurrentRow(0);
        dialog.abbruch->click();
    });
    EXPECT_FALSE(TWAINSELECTDS(handle));
    ASSERT_TRUE(TWAINAQUIRE(handle));
    waitForScanEnd();
    EXPECT_EQ(opened.back(), "test:1");
    EXPECT_EQ(window->pictures.size(), 2u);
}

TEST_F(Twain, WithoutScannersTheDialogSaysSoAndAScanDoesNothing) {
    test::SaneTestBackend::instance().enableWithoutDevices();
    handle = TWAININITIALIZE(window.get(), "BILDAX");
    ASSERT_NE(handle, 0u);
    ui.onDialog(QStringLiteral("SourceDialog"), [](QDialog& d) {
        auto& dialog = static_cast<SourceDialog&>(d);
        waitForList(dialog);
        EXPECT_TRUE(dialog.keinGeraet->isVisible());
        EXPECT_EQ(dialog.keinGeraet->text(), QStringLiteral("Es wurde kein Scanner gefunden."));
        EXPECT_FALSE(dialog.geraete->isVisible());
        EXPECT_FALSE(dialog.suche->isVisible());
        EXPECT_FALSE(dialog.auswahl->isEnabled());
        dialog.abbruch->click();
    });
    EXPECT_FALSE(TWAINSELECTDS(handle));
    // The scan looks for a scanner on its own thread and finds none.
    ASSERT_TRUE(TWAINAQUIRE(handle));
    waitForScanEnd();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Es wurde kein Scanner gefunden.")});
    EXPECT_TRUE(window->pictures.empty());
}

TEST_F(Twain, CancellingStopsTheScanWithoutAPictureOrMessage) {
    start(kSlowScan);
    ASSERT_TRUE(TWAINAQUIRE(handle));
    // Both calls are refused while a scan runs, and the running scan goes on undisturbed.
    EXPECT_FALSE(TWAINAQUIRE(handle)); // one scan at a time
    EXPECT_FALSE(TWAINSELECTDS(handle));
    // Long enough for the slow scan to report some progress, and far from its end.
    QTest::qWait(250);
    ScanProgress* progress = progressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_GT(progress->fortschritt->value(), 0);
    progress->abbruch->click();
    // The button is disabled at once, but the window stays until the scan thread has really
    // stopped; waitForScanEnd waits for that.
    EXPECT_FALSE(progress->abbruch->isEnabled());
    waitForScanEnd();
    EXPECT_TRUE(window->pictures.empty());
    EXPECT_TRUE(ui.messages().isEmpty());
    // The next scan runs normally (no delay now).
    TWAINTERMINATE(handle);
    start("mode Gray\n");
    ASSERT_TRUE(TWAINAQUIRE(handle));
    waitForScanEnd();
    EXPECT_EQ(window->pictures.size(), 1u);
}

TEST_F(Twain, ADeviceErrorIsToldInGerman) {
    start("mode Gray\nread-status-code \"SANE_STATUS_COVER_OPEN\"\n");
    ASSERT_TRUE(TWAINAQUIRE(handle));
    waitForScanEnd();
    EXPECT_TRUE(window->pictures.empty());
    // The backend fails while reading, so the error arises on the scan thread and reaches the user
    // as exactly one message.
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Der Deckel des Scanners ist offen.")});
}

// An application filter as the program installs it: the layer's own events
// are claimed there and not delivered further.
class Hook : public QObject {
public:
    explicit Hook(TwainHandle h, QWidget* w) : handle(h), window(w) {}
    TwainHandle handle;
    QWidget* window;
    int claimed = 0;
    int scanEventsSeen = 0;

protected:
    // Installed on the application, this sees each event before its receiver does, and returning
    // true ends the delivery. Scan events are counted before the question is asked, so the count
    // alone does not show that they were let through; the picture in the window does.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == ScanEvent::kType) {
            ++scanEventsSeen;
        }
        const bool mine = TWAINISTWAINMESSAGE(handle, receiver, event, window);
        claimed += mine ? 1 : 0;
        return mine;
    }
};

TEST_F(Twain, TheMessageTestClaimsTheLayersOwnEventsOnly) {
    start("mode Gray\n");
    Hook hook(handle, window.get());
    qApp->installEventFilter(&hook);
    ASSERT_TRUE(TWAINAQUIRE(handle));
    waitForScanEnd();
    qApp->removeEventFilter(&hook);
    // The layer sends events of its own during a scan; with none claimed, the filter would have
    // tested nothing.
    EXPECT_GT(hook.claimed, 0);
    EXPECT_EQ(hook.scanEventsSeen, 1); // not claimed: it reaches the window
    EXPECT_EQ(window->pictures.size(), 1u);
    // An event of plain user type belongs to the program, so it is not claimed, neither with a
    // live handle nor with 0.
    QEvent other(QEvent::User);
    EXPECT_FALSE(TWAINISTWAINMESSAGE(handle, window.get(), &other, window.get()));
    EXPECT_FALSE(TWAINISTWAINMESSAGE(0, window.get(), &other, window.get()));
}

TEST_F(Twain, EndingDuringAScanDropsItsPicture) {
    start(kSlowScan);
    ASSERT_TRUE(TWAINAQUIRE(handle));
    QTest::qWait(50);
    TWAINTERMINATE(handle);
    // The window is gone as soon as the call returns, without another turn of the event loop.
    EXPECT_EQ(progressWindow(), nullptr);
    // Lets the event loop run once more, so that a picture still under way would show up in the
    // window.
    QTest::qWait(50);
    EXPECT_TRUE(window->pictures.empty());
}

TEST_F(Twain, APictureForAWindowThatWentIsFreed) {
    start("mode Color\n");
    ASSERT_TRUE(TWAINAQUIRE(handle));
    // The scan thread may still be working at this moment. Its picture then has no receiver, and
    // the layer itself has to free it.
    window.reset(); // the progress window goes with it
    // The scan of a moment has ended, its picture dropped, well before this.
    QTest::qWait(1500);
    EXPECT_EQ(mem::GlobalLiveCount(), 0u);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(Twain, WhenSaneCannotStartThereIsNoHandle) {
    ui.refuseAll();
    SaneApi failing = realSaneApi();
    // Everything but init is real, so the failure can come only from starting SANE.
    failing.init = failingInit;
    setSaneApi(&failing);
    // 0 is the sign of failure. The calls below show that a program which goes on with it is
    // refused quietly, and that ending it does no harm.
    EXPECT_EQ(TWAININITIALIZE(window.get(), "BILDAX"), 0u);
    EXPECT_FALSE(TWAINSELECTDS(0));
    EXPECT_FALSE(TWAINAQUIRE(0));
    TWAINTERMINATE(0);
}

TEST_F(Twain, TheDeviceListIsReadOnAnotherThreadWhileTheDialogSaysItSearches) {
    startStuck(Stuck::Where::DeviceList);
    ui.runNestedLoops();
    ui.onDialog(QStringLiteral("SourceDialog"), [](QDialog&) {}); // answered below
    int selects = 0;
    ui.whileShown([&](const QString& shown) {
        ASSERT_EQ(shown, QStringLiteral("dialog: SourceDialog"));
        auto* dialog = visibleWindow<SourceDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Stuck::instance().waitBlocked());
        EXPECT_NE(Stuck::instance().listThread(), std::this_thread::get_id());
        EXPECT_TRUE(dialog->searching());
        EXPECT_TRUE(dialog->suche->isVisible());
        EXPECT_EQ(dialog->suche->text(), QStringLiteral("Suche Scanner ..."));
        EXPECT_FALSE(dialog->geraete->isVisible());
        EXPECT_FALSE(dialog->auswahl->isEnabled());
        // What arrives meanwhile is handled; a second choice or a scan is
        // refused while the dialog is shown.
        bool handled = false;
        QTimer::singleShot(0, [&] {
            handled = true;
            selects += TWAINSELECTDS(handle) ? 1 : 0;
            EXPECT_FALSE(TWAINAQUIRE(handle));
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }, 20000));
        EXPECT_TRUE(Stuck::instance().blocked());
        Stuck::instance().release();
        waitForList(*dialog);
        EXPECT_EQ(dialog->geraete->count(), 1);
        dialog->auswahl->click();
    });
    EXPECT_TRUE(TWAINSELECTDS(handle));
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(ui.mostShownAtOnce(), 1);
    EXPECT_EQ(ui.dialogsShown(), QStringList{QStringLiteral("SourceDialog")});
}

TEST_F(Twain, ADialogCancelledDuringTheSearchLeavesItToTheNextShowing) {
    startStuck(Stuck::Where::DeviceList);
    ui.onDialog(QStringLiteral("SourceDialog"), [](QDialog& d) {
        ASSERT_TRUE(Stuck::instance().waitBlocked());
        static_cast<SourceDialog&>(d).abbruch->click();
    });
    EXPECT_FALSE(TWAINSELECTDS(handle));
    ui.onDialog(QStringLiteral("SourceDialog"), [](QDialog& d) {
        auto& dialog = static_cast<SourceDialog&>(d);
        EXPECT_TRUE(dialog.searching()); // still the first search
        Stuck::instance().release();
        waitForList(dialog);
        EXPECT_EQ(Stuck::instance().lists(), 1); // and no second one
        dialog.auswahl->click();
    });
    EXPECT_TRUE(TWAINSELECTDS(handle));
}

TEST_F(Twain, CancelEndsAScanThatBlocksInTheDevice) {
    for (const Stuck::Where where : {Stuck::Where::Start, Stuck::Where::Read}) {
        SCOPED_TRACE(where == Stuck::Where::Start ? "sane_start" : "sane_read");
        startStuck(where);
        ASSERT_TRUE(TWAINAQUIRE(handle));
        ASSERT_TRUE(Stuck::instance().waitBlocked());
        ScanProgress* progress = progressWindow();
        ASSERT_NE(progress, nullptr);
        progress->abbruch->click();
        // The blocked call itself returns: the cancel reached the device.
        EXPECT_TRUE(QTest::qWaitFor([] { return Stuck::instance().returned() == 1; }, 20000));
        EXPECT_TRUE(Stuck::instance().cancelEndedBlock());
        waitForScanEnd();
        EXPECT_TRUE(window->pictures.empty());
        EXPECT_TRUE(ui.messages().isEmpty());
        TWAINTERMINATE(handle);
        handle = 0;
        EXPECT_TRUE(QTest::qWaitFor([] { return !saneRunning(); }, 20000));
    }
}

TEST_F(Twain, ACancelTheDeviceIgnoresClosesTheProgressAfterTheBoundedWait) {
    startStuck(Stuck::Where::Read, Stuck::Until::Release);
    ASSERT_TRUE(TWAINAQUIRE(handle));
    ASSERT_TRUE(Stuck::instance().waitBlocked());
    progressWindow()->abbruch->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return progressWindow() == nullptr; }, 20000));
    EXPECT_TRUE(Stuck::instance().blocked()); // the device still holds its thread
    // What the left thread delivers once it is let go is dropped.
    Stuck::instance().release();
    EXPECT_TRUE(QTest::qWaitFor([] { return Stuck::instance().returned() == 1; }, 20000));
    QTest::qWait(50);
    EXPECT_TRUE(window->pictures.empty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(Twain, ACancelThatBlocksInTheDeviceHoldsUpNeitherAbbruchNorTheEnd) {
    for (const bool abbruch : {true, false}) {
        SCOPED_TRACE(abbruch ? "Abbruch, then the end" : "the end alone");
        startStuck(Stuck::Where::Read, Stuck::Until::CancelBlocks);
        ASSERT_TRUE(TWAINAQUIRE(handle));
        ASSERT_TRUE(Stuck::instance().waitBlocked());
        if (abbruch) {
            progressWindow()->abbruch->click();
            // The click has returned while its cancel is still in the device.
            EXPECT_TRUE(Stuck::instance().waitInCancel());
            EXPECT_EQ(Stuck::instance().cancelsEnded(), 0);
        }
        TWAINTERMINATE(handle);
        handle = 0;
        // Still in the device: the end did not wait for it.
        EXPECT_TRUE(Stuck::instance().waitInCancel());
        EXPECT_EQ(Stuck::instance().cancelsEnded(), 0);
        EXPECT_EQ(progressWindow(), nullptr);
        Stuck::instance().release();
        EXPECT_TRUE(QTest::qWaitFor([] { return !saneRunning(); }, 20000));
        setSaneApi(nullptr);
    }
}

TEST_F(Twain, EndingWhileTheDeviceNeverReturnsWaitsOnlyABoundedTime) {
    // A scan stuck in sane_read, and a device search stuck under the dialog.
    startStuck(Stuck::Where::Read, Stuck::Until::Release);
    ASSERT_TRUE(TWAINAQUIRE(handle));
    ASSERT_TRUE(Stuck::instance().waitBlocked());
    TWAINTERMINATE(handle);
    EXPECT_TRUE(Stuck::instance().blocked()); // returned before the device did
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_TRUE(saneRunning()); // not ended under the stuck thread
    Stuck::instance().release();
    EXPECT_TRUE(QTest::qWaitFor([] { return !saneRunning(); }, 20000));

    startStuck(Stuck::Where::DeviceList, Stuck::Until::Release);
    ui.runNestedLoops();
    ui.onDialog(QStringLiteral("SourceDialog"), [](QDialog&) {});
    ui.whileShown([&](const QString&) {
        ASSERT_TRUE(Stuck::instance().waitBlocked());
        TWAINTERMINATE(handle); // the program closes meanwhile
        EXPECT_TRUE(Stuck::instance().blocked());
    });
    EXPECT_FALSE(TWAINSELECTDS(handle));
    EXPECT_TRUE(ui.shownNow().isEmpty());
    Stuck::instance().release();
    EXPECT_TRUE(QTest::qWaitFor([] { return !saneRunning(); }, 20000));
    QTest::qWait(50);
    EXPECT_TRUE(window->pictures.empty());
}

} // namespace
} // namespace bildax::scan
