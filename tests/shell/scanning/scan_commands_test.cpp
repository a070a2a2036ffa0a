// Scanning from the main window against SANE's "test" backend: a scan
// replaces the shown picture (no lock, no undo snapshot, names and caption
// unchanged); without SANE the menu items do nothing; without a device the
// dialog and the scan say so; a device that gets stuck never holds up
// closing.
#include "shell/scanning/scan_commands.h"
#include "shell/shell_fixture.h"

#include "platform/dib/dib.h"
#include "platform/scan/sane_api.h"
#include "platform/scan/source_dialog.h"
#include "support/sane_test_backend.h"
#include "support/stuck_sane.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

namespace bildax::shell {
namespace {

// Has the signature of the init entry in the SANE table, so it can stand in there and make the
// start fail.
SANE_Status failingInit(SANE_Int*, SANE_Auth_Callback) { return SANE_STATUS_IO_ERROR; }

class ScanTest : public ShellTest {
protected:
    // Null until a test attaches the commands. It is still read after close(), which ends the
    // scanner but leaves the window object alive.
    ScanCommands* scanner = nullptr;

    // The main window shown, with the scanner started on the test backend.
    void start(const std::string& settings) {
        test::SaneTestBackend::instance().enable(settings);
        create();
        scanner = &form->attach<ScanCommands>();
        form->show();
    }
    // The same on a device that gets stuck.
    void startStuck(test::StuckSane::Where where) {
        test::StuckSane::instance().reset(where, test::StuckSane::Until::Release);
        scan::setSaneApi(&test::StuckSane::instance().api());
        create();
        scanner = &form->attach<ScanCommands>();
        form->show();
    }
    void TearDown() override {
        ShellTest::TearDown();
        // A thread left in a stuck device ends once it is let go.
        test::StuckSane::instance().release();
        EXPECT_TRUE(QTest::qWaitFor([] { return !scan::saneRunning(); }, 20000));
        scan::setSaneApi(nullptr);
    }
    // Opens a file's picture as the user's road leaves it: names, caption.
    void openAs(const std::string& name, mem::Handle picture) {
        showPicture(*form, picture);
        form->bild.aktDateiname = name;
        form->zeige_Filetitel();
    }
    void scanAndWait() {
        const mem::Handle before = form->bild.aktDib;
        form->action("Scannen1").trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->bild.aktDib != before; }, 20000));
    }
    static dib::BITMAPINFOHEADER info(mem::Handle h) {
        dib::BITMAPINFOHEADER header{};
        EXPECT_TRUE(dib::DIBINFO(h, &header));
        return header;
    }
};

TEST_F(ScanTest, AScanReplacesThePictureButNotTheUndoCopyNamesOrCaption) {
    // Each round builds and destroys its own window, so the colour and the gray scan start from
    // the same state.
    for (const auto& [settings, bits] :
         {std::pair{"mode Color\n", 24}, std::pair{"mode Gray\ndepth 8\n", 8}}) {
        SCOPED_TRACE(settings);
        start(settings);
        ASSERT_NE(scanner->twainHandle(), 0u);
        openAs("/bilder/haus.bmp", testDib(30, 20));
        takeSnapshot(*form);
        const mem::Handle undo = form->bild.undoDib;
        const QString caption = form->windowTitle();
        ui.refuseAll();

        scanAndWait();
        const auto h = info(form->bild.aktDib);
        // 80 mm / 25.4 * 50 is 157.48, and 100 mm gives 196.85; both lose their fraction, hence
        // 157 x 196.
        EXPECT_EQ(h.biWidth, 157); // the backend's 80 x 100 mm at 50 dpi
        EXPECT_EQ(h.biHeight, 196);
        EXPECT_EQ(h.biBitCount, bits);
        EXPECT_EQ(form->bild.dibBreite, 157); // shown
        EXPECT_EQ(form->bild.dibHoehe, 196);
        EXPECT_EQ(form->bild.dibFarbtiefe, bits);
        // Same handle, and below still the width of 30 from the picture opened before the scan:
        // the undo copy was neither replaced nor refilled.
        EXPECT_EQ(form->bild.undoDib, undo);
        EXPECT_EQ(info(undo).biWidth, 30);
        EXPECT_EQ(form->windowTitle(), caption);
        EXPECT_EQ(form->bild.aktDateiname, "/bilder/haus.bmp");
        EXPECT_EQ(form->bild.letzterDateiname, "/bilder/haus.bmp");
        EXPECT_TRUE(form->button("OpenBtn").isEnabled()); // no lock was taken
        // Closing alone must end the scanner. The window object stays until reset(), so scanner
        // may still be asked for its handle in between.
        form->close();
        EXPECT_EQ(scanner->twainHandle(), 0u);
        EXPECT_FALSE(scan::saneRunning());
        form.reset();
        // Checked inside the loop, after the window is gone, so a handle left behind is reported
        // for the setting that caused it.
        EXPECT_EQ(mem::GlobalLiveCount(), 0u);
    }
}

TEST_F(ScanTest, AScanRightAfterTheStartLeavesSaveWithoutAName) {
    start("mode Gray\n");
    // The picture handle is 0 before this scan, so the wait ends with the first picture the window
    // gets.
    scanAndWait();
    EXPECT_NE(form->bild.aktDib, 0u);
    EXPECT_TRUE(form->bild.letzterDateiname.empty());
    EXPECT_EQ(form->bild.undoDib, 0u);
}

TEST_F(ScanTest, AScanWaitsForOtherWorkOnThePictureToEnd) {
    start("mode Gray\n");
    openAs("/bilder/a.bmp", testDib(30, 20));
    const mem::Handle before = form->bild.aktDib;
    {
        // Holds the picture work until the end of the block, as a running command would.
        const PictureWork::Scope other(form->work());
        form->action("Scannen1").trigger();
        // qWait keeps processing events, so the scan could deliver its picture here; it must be
        // held back all the same.
        QTest::qWait(1000); // the scan of a moment has arrived meanwhile
        EXPECT_EQ(form->bild.aktDib, before);
    }
    // With the scope gone the picture that was held back comes in, without a second trigger.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->bild.aktDib != before; }, 5000));
    EXPECT_EQ(form->bild.dibBreite, 157);
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(ScanTest, WithoutSaneBothMenuItemsDoNothing) {
    // A copy of the real table with only init replaced. It has to be set before show(), where the
    // scanner would start.
    scan::SaneApi failing = scan::realSaneApi();
    failing.init = failingInit;
    scan::setSaneApi(&failing);
    create();
    scanner = &form->attach<ScanCommands>();
    form->show();
    EXPECT_EQ(scanner->twainHandle(), 0u);
    ui.refuseAll();
    form->action("Auswhlen1").trigger();
    form->action("Scannen1").trigger();
    QTest::qWait(50);
    EXPECT_EQ(form->bild.aktDib, 0u);
    EXPECT_TRUE(ui.dialogsShown().isEmpty());
}

TEST_F(ScanTest, WithoutADeviceTheDialogSaysSoAndAScanChangesNothing) {
    test::SaneTestBackend::instance().enableWithoutDevices();
    create();
    scanner = &form->attach<ScanCommands>();
    form->show();
    ASSERT_NE(scanner->twainHandle(), 0u);
    openAs("/bilder/a.bmp", testDib(30, 20));
    const mem::Handle before = form->bild.aktDib;
    QString note;
    ui.onDialog(QStringLiteral("SourceDialog"), [&](QDialog& d) {
        auto& dialog = static_cast<scan::SourceDialog&>(d);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.searching(); }, 20000));
        note = dialog.keinGeraet->isVisible() ? dialog.keinGeraet->text() : QString();
        dialog.abbruch->click();
    });
    form->action("Auswhlen1").trigger();
    EXPECT_EQ(note, QStringLiteral("Es wurde kein Scanner gefunden."));
    form->action("Scannen1").trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui.messages().isEmpty(); }, 20000));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Es wurde kein Scanner gefunden.")});
    EXPECT_EQ(form->bild.aktDib, before);
    EXPECT_EQ(form->bild.dibBreite, 30);
}

TEST_F(ScanTest, TheScannerEndsWhenTheWindowClosesAndItsItemsDoNothingThen) {
    start("mode Gray\n");
    EXPECT_TRUE(scan::saneRunning());
    form->close();
    EXPECT_EQ(scanner->twainHandle(), 0u);
    EXPECT_FALSE(scan::saneRunning());
    const mem::Handle picture = form->bild.aktDib;
    const mem::Handle undo = form->bild.undoDib;
    const QString caption = form->windowTitle();
    ui.refuseAll();
    form->action("Scannen1").trigger();
    form->action("Auswhlen1").trigger();
    EXPECT_FALSE(scan::saneRunning()); // a scan started would run SANE
    EXPECT_TRUE(ui.dialogsShown().isEmpty());
    EXPECT_EQ(form->bild.aktDib, picture);
    EXPECT_EQ(form->bild.undoDib, undo);
    EXPECT_EQ(form->windowTitle(), caption);
}

TEST_F(ScanTest, ClosingDuringAScanStuckInTheDeviceReturnsAfterTheBoundedWait) {
    startStuck(test::StuckSane::Where::Read);
    openAs("/bilder/a.bmp", testDib(30, 20));
    form->action("Scannen1").trigger();
    ASSERT_TRUE(test::StuckSane::instance().waitBlocked());
    form->close();
    EXPECT_TRUE(test::StuckSane::instance().blocked()); // closed before the device returned
    EXPECT_EQ(scanner->twainHandle(), 0u);
    EXPECT_TRUE(scan::saneRunning()); // not ended under the stuck thread
    EXPECT_EQ(form->bild.aktDib, 0u);
}

TEST_F(ScanTest, WhatArrivesWhileTheDialogSearchesIsHandledAndACloseEndsIt) {
    startStuck(test::StuckSane::Where::DeviceList);
    ui.runNestedLoops();
    ui.onDialog(QStringLiteral("SourceDialog"), [](QDialog&) {}); // left open
    bool ticked = false;
    ui.whileShown([&](const QString& shown) {
        ASSERT_EQ(shown, QStringLiteral("dialog: SourceDialog"));
        ASSERT_TRUE(test::StuckSane::instance().waitBlocked());
        // The window's own timer and a second "Aus&wählen..." come meanwhile:
        // the one runs, the other shows nothing.
        QTimer::singleShot(0, form.get(), [&] {
            ticked = true;
            form->action("Auswhlen1").trigger();
            form->action("Scannen1").trigger();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticked; }, 20000));
        form->close(); // then the program is closed
    });
    form->action("Auswhlen1").trigger();
    EXPECT_TRUE(ticked);
    EXPECT_EQ(ui.dialogsShown(), QStringList{QStringLiteral("SourceDialog")});
    EXPECT_EQ(ui.mostShownAtOnce(), 1);
    EXPECT_TRUE(ui.shownNow().isEmpty()); // the close ended the dialog
    EXPECT_EQ(scanner->twainHandle(), 0u);
    EXPECT_TRUE(test::StuckSane::instance().blocked());
}

TEST_F(ScanTest, AWindowNeverShownNeverStartsTheScanner) {
    test::SaneTestBackend::instance().enable("");
    create();
    scanner = &form->attach<ScanCommands>();
    // Attaching the commands isn't enough to start SANE, even with a backend ready.
    EXPECT_EQ(scanner->twainHandle(), 0u);
    EXPECT_FALSE(scan::saneRunning());
}

} // namespace
} // namespace bildax::shell
