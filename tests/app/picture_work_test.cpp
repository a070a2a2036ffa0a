// Every command that frees or replaces the shown picture, chosen while
// another command works on the picture and lets pending messages run, is
// refused with a beep: the picture and the undo copy stay those of the running
// command, and the window is unlocked once, by that command.
#include "app/startup.h"
#include "platform/dib/dib.h"
#include "platform/dibqt/dib_qt.h"
#include "platform/fximage/fx_image.h"
#include "platform/pictfilter/pictfilter.h"
#include "shell/program.h"
#include "shell/saving/clipboard_dib.h"
#include "shell/shell_fixture.h"
#include "support/scripted_interaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>

#include <functional>

namespace bildax::shell {
namespace {

// Counts how often a control goes from disabled to enabled.
class UnlockCounter : public QObject {
public:
    explicit UnlockCounter(QWidget& watched) { watched.installEventFilter(this); }
    int unlocks = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && static_cast<QWidget*>(watched)->isEnabled()) {
            ++unlocks;
        }
        return false;
    }
};

QImage pixelsOf(mem::Handle h) { return dib::dibToImage(h).convertToFormat(QImage::Format_RGB32); }

struct Second {
    const char* what;
    std::function<void(TSDIAppForm&)> choose;
};

TEST(PictureWork, CommandsThatReplaceThePictureAreRefusedWhileOneRuns) {
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    const std::string folder = dir.path().toStdString();
    const std::string bild = folder + "/bild.bmp";
    {
        const mem::Handle h = testDib(6, 4);
        const pictfilter::FilterSize size;
        ASSERT_EQ(pictfilter::IPEXPORT(bild.c_str(), 0x1B, 0, 0, pictfilter::kTypeBmp, nullptr,
                                       &size, h, 0),
                  pictfilter::kOk);
        mem::GlobalFree(h);
    }
    Program program(StartValues{folder, bild}, app::startTable());
    ASSERT_TRUE(program.start());
    TSDIAppForm& f = *program.mainWindow();
    f.Image->setEffect(0);
    ASSERT_EQ(f.bild.aktDateiname, bild); // opened from the command line, now a recent entry
    const QImage start = pixelsOf(f.bild.aktDib);
    {
        const mem::Handle other = testDib(3, 3);
        ASSERT_TRUE(DibToClipboard(other)); // something to paste
        mem::GlobalFree(other);
    }
    UnlockCounter counter(f.button("OpenBtn"));

    const Second seconds[] = {
        {"open", [](TSDIAppForm& w) { w.action("OpenItem").trigger(); }},
        {"recent entry",
         [](TSDIAppForm& w) {
             w.menu("FileMenu").findChild<QAction*>(QStringLiteral("recentMRU0"))->trigger();
         }},
        // The tool bar's clear button is locked; its handler refuses too.
        {"clear button", [](TSDIAppForm& w) { w.clearbtnClick(); }},
        {"delete", [](TSDIAppForm& w) { w.action("Lschen1").trigger(); }},
        {"undo", [](TSDIAppForm& w) { w.action("Rckgngig1").trigger(); }},
        {"paste", [](TSDIAppForm& w) { w.action("Einfgen1").trigger(); }},
        // These only read the picture, but their dialogs let messages run.
        {"save",
         [](TSDIAppForm& w) {
             w.FileMenuClick(); // the menu drops down
             w.action("Speichern1").trigger();
         }},
        {"save as",
         [](TSDIAppForm& w) {
             w.FileMenuClick();
             w.action("Speichernals1").trigger();
         }},
        {"print", [](TSDIAppForm& w) { w.action("Drucken1").trigger(); }},
        {"zoom",
         [](TSDIAppForm& w) {
             w.anzeige->setCurrentIndex(Zoom50);
             emit w.anzeige->activated(Zoom50);
         }},
    };
    for (const Second& second : seconds) {
        SCOPED_TRACE(second.what);
        // The start picture again, its snapshot as the undo copy.
        setPictures(f, dib::dibFromImage(start), dib::dibFromImage(start));
        showPicture(f, dib::dibFromImage(start));
        f.anzeige->setCurrentIndex(Zoom100);
        counter.unlocks = 0;
        const int beeps = ui.beeps();
        QMetaObject::invokeMethod(
            qApp, [&f, &second] { second.choose(f); }, Qt::QueuedConnection);
        f.action("N90GradUhrzeigersinn1").trigger();
        QCoreApplication::processEvents(); // nothing left queued

        EXPECT_EQ(ui.beeps() - beeps, 1); // the refusal
        EXPECT_EQ(pixelsOf(f.bild.aktDib), start.transformed(QTransform().rotate(90)));
        EXPECT_EQ(pixelsOf(f.bild.undoDib), start);
        EXPECT_EQ(f.Image->picture().size(), QSize(4, 6));
        EXPECT_EQ(f.zoomItem(), Zoom100);
        EXPECT_EQ(f.bild.aktDateiname, bild);
        EXPECT_EQ(counter.unlocks, 1);
        EXPECT_TRUE(f.button("OpenBtn").isEnabled());
    }
    EXPECT_TRUE(ui.messages().isEmpty()); // no "Fehler bei Lock"
    EXPECT_TRUE(ui.fileRequests().empty());
    EXPECT_TRUE(ui.printerDialogs().isEmpty());
    f.close();
}

struct Work {
    const char* what;
    std::function<void(TSDIAppForm&, test::ScriptedInteraction&)> run;
    // The picture the work leaves, from the start picture.
    std::function<QImage(const QImage&)> picture;
    // The undo copy: the start picture, or what it was before.
    bool undoIsStart;
    // How often the work unlocks the window (the recent entry takes no lock).
    int unlocks;
};

// Writes a test picture as a BMP file; its pixels.
QImage writeBmp(const std::string& name, int width, int height) {
    const mem::Handle h = testDib(width, height);
    const QImage pixels = pixelsOf(h);
    const pictfilter::FilterSize size;
    EXPECT_EQ(
        pictfilter::IPEXPORT(name.c_str(), 0x1B, 0, 0, pictfilter::kTypeBmp, nullptr, &size, h, 0),
        pictfilter::kOk);
    mem::GlobalFree(h);
    return pixels;
}

// A close asked for while work runs (through a message loop of that work)
// takes effect when the work has ended: nothing is freed under it.
TEST(PictureWork, ACloseDuringWorkWaitsForItsEnd) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string bild = folder + "/bild.bmp";
    const QImage start = writeBmp(bild, 6, 4);
    const auto same = [](const QImage& i) { return i; };
    const Work works[] = {
        {"rotation",
         [](TSDIAppForm& w, test::ScriptedInteraction&) {
             w.action("N90GradUhrzeigersinn1").trigger();
         },
         [](const QImage& i) { return i.transformed(QTransform().rotate(90)); }, true, 1},
        {"colour transform",
         [](TSDIAppForm& w, test::ScriptedInteraction&) { w.action("Invertieren1").trigger(); },
         [](const QImage& i) {
             QImage inverted = i;
             inverted.invertPixels();
             return inverted;
         },
         true, 1},
        // The picture opened again from the recent-file list.
        {"open",
         [](TSDIAppForm& w, test::ScriptedInteraction&) {
             w.menu("FileMenu").findChild<QAction*>(QStringLiteral("recentMRU0"))->trigger();
         },
         same, false, 0},
        {"print",
         [&](TSDIAppForm& w, test::ScriptedInteraction& ui) {
             ui.answerFile(QString::fromStdString(folder + "/d.pdf"));
             w.action("Drucken1").trigger();
         },
         same, false, 1},
    };
    for (const Work& work : works) {
        SCOPED_TRACE(work.what);
        test::ScriptedInteraction ui;
        // A box of the work (the print's file chooser) stays until the close
        // has arrived inside it.
        ui.runNestedLoops();
        ui.whileShown([&](const QString&) {
            QMetaObject::invokeMethod(
                qApp, [&ui] { ui.answerShown(); }, Qt::QueuedConnection);
        });
        Program program(StartValues{folder, bild}, app::startTable());
        ASSERT_TRUE(program.start());
        TSDIAppForm& f = *program.mainWindow();
        f.Image->setEffect(0);
        ASSERT_EQ(pixelsOf(f.bild.aktDib), start);
        const mem::Handle undoBefore = f.bild.undoDib;
        UnlockCounter counter(f.button("OpenBtn"));
        QMetaObject::invokeMethod(
            qApp, [&f] { f.close(); }, Qt::QueuedConnection);
        work.run(f, ui);

        // The work has ended with its own picture, the window still open.
        ASSERT_NE(f.bild.aktDib, 0u);
        EXPECT_EQ(pixelsOf(f.bild.aktDib), work.picture(start));
        if (work.undoIsStart) {
            ASSERT_NE(f.bild.undoDib, 0u);
            EXPECT_EQ(pixelsOf(f.bild.undoDib), start);
        } else {
            EXPECT_EQ(f.bild.undoDib, undoBefore);
        }
        EXPECT_EQ(f.bild.aktDateiname, bild);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.button("OpenBtn").isEnabled());
        EXPECT_EQ(counter.unlocks, work.unlocks);

        // Then the close takes effect.
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.bild.aktDib, 0u);
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

// The open command's file chooser is not work on the picture: a close there
// takes effect at once, and the command then opens nothing into the closed
// window.
TEST(PictureWork, NothingOpensAfterACloseInTheOpenChooser) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string bild = folder + "/bild.bmp";
    writeBmp(bild, 6, 4);
    test::ScriptedInteraction ui;
    ui.runNestedLoops();
    Program program(StartValues{folder, {}}, app::startTable());
    ASSERT_TRUE(program.start());
    TSDIAppForm& f = *program.mainWindow();
    ui.whileShown([&](const QString&) {
        f.close();
        EXPECT_FALSE(f.isVisible());
        ui.answerShown();
    });
    ui.answerFile(QString::fromStdString(bild));
    f.action("OpenItem").trigger();
    EXPECT_EQ(f.bild.aktDib, 0u);
    EXPECT_TRUE(f.bild.aktDateiname.empty());
    EXPECT_EQ(ui.beeps(), 0);
}

} // namespace
} // namespace bildax::shell
