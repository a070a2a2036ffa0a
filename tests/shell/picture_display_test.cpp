// Showing pictures at the zoom, the caption, clearing and the undo snapshot.
#include "platform/dib/dib.h"
#include "platform/fximage/fx_image.h"
#include "shell/shell_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace bildax::shell {
namespace {

// Each test drives one freshly created, visible main window. Pictures from testDib go into the
// form's aktDib, and the tests then compare the sizes in f.bild, the Image control and the count
// of live memory handles. The zoom is set through the combo box index before showing, because
// setCurrentIndex alone does not emit activated; a test that changes the zoom of a picture already
// shown has to call anzeigeChange or emit the signal itself.
class DisplayTest : public ShellTest {
protected:
    // Initialised while the fixture is constructed, after the ShellTest base and before SetUp, so
    // SetUp and the test bodies can use the window at once.
    TSDIAppForm& f = createShown();
    // A fixed effect keeps the results independent of the one the window starts with.
    void SetUp() override { f.Image->setEffect(0); }

    // Shows a new picture the way the commands do: aktDib owns it.
    void showPicture(int w, int h) { shell::showPicture(f, testDib(w, h)); }
};

TEST_F(DisplayTest, SizesAndDisplayCopyFollowTheZoom) {
    struct Case {
        int item;
        int w, h;
        int shownW, shownH;
    };
    // The expected sizes pin the rounding and the height limit. 50 at 33 % is 16.5 and gives 16;
    // 25 at 10 % is 2.5 and gives 2. 40 x 300 at 400 % would be 160 x 1200, but the height stops
    // at 1024 and the width shrinks in proportion: 40 * 1024 / 300 = 136.5, expected as 137.
    const Case cases[] = {
        {Zoom100, 40, 20, 40, 20}, {Zoom50, 40, 20, 20, 10}, {Zoom400, 40, 300, 137, 1024},
        {Zoom33, 50, 50, 16, 16},  {Zoom10, 25, 25, 2, 2},   {Zoom200, 7, 3, 14, 6},
    };
    for (const Case& c : cases) {
        f.anzeige->setCurrentIndex(c.item);
        showPicture(c.w, c.h);
        EXPECT_EQ(f.bild.dibBreite, c.w);
        EXPECT_EQ(f.bild.dibHoehe, c.h);
        EXPECT_EQ(f.bild.dibFarbtiefe, 24);
        EXPECT_EQ(f.bild.anzeigeBreite, c.shownW) << c.item;
        EXPECT_EQ(f.bild.anzeigeHoehe, c.shownH) << c.item;
        EXPECT_EQ(f.Image->size(), QSize(c.shownW, c.shownH)) << c.item;
        EXPECT_EQ(f.Image->picture().size(), QSize(c.shownW, c.shownH)) << c.item;
        EXPECT_EQ(f.ScrollBox->horizontalScrollBar()->singleStep(), 4);
        // Clearing sets this policy to AlwaysOff, so from the second case on this also checks that
        // showing a picture brings the scroll bar back.
        EXPECT_NE(f.ScrollBox->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        clearPicture(f);
    }
    // The handle shown stays the caller's, and nothing else is left behind.
    EXPECT_EQ(mem::GlobalLiveCount(), 0u);
}

TEST_F(DisplayTest, HundredPercentShowsAnExactCopy) {
    f.anzeige->setCurrentIndex(Zoom100);
    showPicture(9, 5);
    EXPECT_EQ(f.Image->picture().convertToFormat(QImage::Format_RGB32), testPicture(9, 5));
}

// The picture is held once: at 100 % the control shows the rows of aktDib
// itself, and a replaced picture's bytes stay only while they are shown.
TEST_F(DisplayTest, HundredPercentShowsThePictureItself) {
    f.anzeige->setCurrentIndex(Zoom100);
    showPicture(9, 5);
    // The lock ends when the lambda returns, so the address may only be compared, not read
    // through.
    const auto rowsOf = [](mem::Handle h) {
        const mem::Lock lock(h);
        return lock.data() + dib::parseDib(lock.data(), lock.size())->bitsOffset;
    };
    // Equal addresses prove that no copy was made; comparing pixels could not show that.
    EXPECT_EQ(f.Image->keptPicture().rows().constBits(), rowsOf(f.bild.aktDib));
    EXPECT_EQ(f.Image->grab().toImage().convertToFormat(QImage::Format_RGB32), testPicture(9, 5));

    const mem::Handle old = f.bild.aktDib;
    // Replacing the picture frees the old handle but does not refresh the control, which goes on
    // painting the 9 x 5 picture until ShowNewDib is called.
    setPicture(f, testDib(4, 6));
    EXPECT_FALSE(mem::GlobalIsValid(old));
    EXPECT_EQ(f.Image->grab().toImage().convertToFormat(QImage::Format_RGB32), testPicture(9, 5));
    f.ShowNewDib(f.bild.aktDib);
    EXPECT_EQ(f.Image->keptPicture().rows().constBits(), rowsOf(f.bild.aktDib));
    EXPECT_EQ(f.Image->grab().toImage().convertToFormat(QImage::Format_RGB32), testPicture(4, 6));

    // Other zooms show their display copy, which outlives its handle.
    f.anzeige->setCurrentIndex(Zoom200);
    f.anzeigeChange();
    EXPECT_NE(f.Image->keptPicture().rows().constBits(), rowsOf(f.bild.aktDib));
    const QImage shown = f.Image->picture();
    EXPECT_EQ(shown.size(), QSize(8, 12));
    EXPECT_EQ(shown.pixel(0, 0), testPicture(4, 6).pixel(0, 0));
    // At 200 % each source pixel covers 2 x 2 shown ones, so the last shown pixel (7, 11) comes
    // from (3, 5), the last of the 4 x 6 picture.
    EXPECT_EQ(shown.pixel(7, 11), testPicture(4, 6).pixel(3, 5));
    // The one live handle is aktDib; the display copy's handle is already gone although its image
    // is still shown.
    EXPECT_EQ(mem::GlobalLiveCount(), 1u);
}

// 4 rows at 10 % come to 0.4 and are cut to 0. That counts as an empty display, not as an error,
// so no message appears.
TEST_F(DisplayTest, NoRowsShowsNothing) {
    showPicture(6, 4);
    f.anzeige->setCurrentIndex(Zoom10);
    f.anzeigeChange();
    EXPECT_EQ(f.bild.anzeigeHoehe, 0);
    EXPECT_TRUE(f.Image->picture().isNull());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(DisplayTest, HandleZeroChangesNothing) {
    showPicture(8, 6);
    f.ShowNewDib(0);
    EXPECT_EQ(f.bild.dibBreite, 8);
    EXPECT_FALSE(f.Image->picture().isNull());
}

TEST_F(DisplayTest, HandleFreedWhileMessagesRunGivesTheLockMessage) {
    showPicture(8, 6);
    const QImage before = f.Image->picture();
    const mem::Handle doomed = testDib(30, 30);
    // The queued call runs only once events are processed. The handle is therefore still valid
    // when ShowNewDib is entered and is freed while that call lets messages run, before it locks
    // the picture.
    QMetaObject::invokeMethod(
        qApp, [doomed] { mem::GlobalFree(doomed); }, Qt::QueuedConnection);
    f.ShowNewDib(doomed);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("Fehler bei Lock.Bitte nochmal versuchen !!")});
    // The sizes must still be those of the 8 x 6 picture: a failed lock may not leave the 30 x 30
    // sizes beside the old image.
    EXPECT_EQ(f.bild.dibBreite, 8);
    EXPECT_EQ(f.bild.anzeigeBreite, 8);
    EXPECT_EQ(f.Image->picture(), before);
}

TEST_F(DisplayTest, CaptionFromZoomAndFileName) {
    struct Case {
        int item;
        const char* name;
        const char* caption;
    };
    // Only the part after the last slash is shown. Spaces, colons and umlauts stay in the name,
    // and a name without a folder is used whole.
    const Case cases[] = {
        {Zoom75, "/home/anna/bilder/HAUS.BMP", "75% von HAUS.BMP"},
        {Zoom400, "/HAUS.BMP", "400% von HAUS.BMP"},
        {Zoom10, "relativ/a b.jpg", "10% von a b.jpg"},
        {Zoom100, "ohne_ordner.png", "100% von ohne_ordner.png"},
        {Zoom33, "/bilder/äpfel:2.jpg", "33% von äpfel:2.jpg"},
    };
    for (const Case& c : cases) {
        f.anzeige->setCurrentIndex(c.item);
        f.bild.aktDateiname = c.name;
        // Emptied so that the check below proves that zeige_Filetitel itself copies the name.
        f.bild.letzterDateiname.clear();
        f.zeige_Filetitel();
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(f.bild.letzterDateiname, c.name);
    }
    // Without a current name the caption falls back to the program title, and the last name is
    // kept, not overwritten with an empty one.
    f.bild.aktDateiname.clear();
    f.bild.letzterDateiname = "/bleibt.jpg";
    f.zeige_Filetitel();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("BILDAX 1.2"));
    EXPECT_EQ(f.bild.letzterDateiname, "/bleibt.jpg");
}

TEST_F(DisplayTest, ZoomChangeWithoutPictureChangesNothing) {
    // A marker text: any refresh of the caption would replace it.
    f.setWindowTitle(QStringLiteral("unverändert"));
    f.anzeige->setCurrentIndex(Zoom50);
    emit f.anzeige->activated(Zoom50);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("unverändert"));
}

TEST_F(DisplayTest, ZoomChangeShowsThePictureAnewWithItsCaption) {
    f.bild.aktDateiname = "/x/haus.bmp";
    showPicture(40, 20);
    f.anzeige->setCurrentIndex(Zoom200);
    emit f.anzeige->activated(Zoom200);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("200% von haus.bmp"));
    EXPECT_EQ(f.Image->size(), QSize(80, 40));
    // No override cursor may be left over once the picture has been shown anew.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DisplayTest, ClearingEmptiesDisplayAndNamesButKeepsSizes) {
    f.bild.aktDateiname = "/x/haus.bmp";
    // Fills letzterDateiname, so that finding it empty after the click means something.
    f.zeige_Filetitel();
    showPicture(40, 20);
    f.bild.clipStart = {3, 4};
    f.bild.clipEnde = {9, 9};
    f.clips->setText(QStringLiteral("[3,4 x 9,9]"));
    f.button("clearbtn").click();
    EXPECT_EQ(f.bild.aktDib, 0u);
    EXPECT_EQ(f.bild.undoDib, 0u);
    EXPECT_TRUE(f.bild.aktDateiname.empty());
    EXPECT_TRUE(f.bild.letzterDateiname.empty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("BILDAX 1.2"));
    EXPECT_TRUE(f.Image->picture().isNull());
    EXPECT_EQ(f.ScrollBox->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(f.ScrollBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(f.bild.clipStart, Point{});
    EXPECT_EQ(f.bild.clipEnde, Point{});
    EXPECT_EQ(f.clips->text(), QStringLiteral("[0,0 x 0,0]"));
    // The sizes still describe the removed picture, so they cannot tell whether one is present;
    // aktDib being 0 does.
    EXPECT_EQ(f.bild.dibBreite, 40);
    EXPECT_EQ(f.bild.anzeigeHoehe, 20);
}

TEST_F(DisplayTest, DeleteCommandKeepsAnUndoSnapshot) {
    showPicture(12, 7);
    const mem::Handle shown = f.bild.aktDib;
    f.action("Lschen1").trigger();
    EXPECT_EQ(f.bild.aktDib, 0u);
    ASSERT_NE(f.bild.undoDib, 0u);
    // The snapshot has to be a handle of its own, since the delete gives up the one that was
    // shown.
    EXPECT_NE(f.bild.undoDib, shown);
    EXPECT_EQ(dib::dibToImage(f.bild.undoDib).convertToFormat(QImage::Format_RGB32),
              testPicture(12, 7));
    // A second delete without a picture drops the snapshot.
    f.Lschen1Click();
    EXPECT_EQ(f.bild.undoDib, 0u);
}

TEST_F(DisplayTest, SnapshotReplacesTheOldOne) {
    showPicture(5, 5);
    takeSnapshot(f);
    const mem::Handle first = f.bild.undoDib;
    takeSnapshot(f);
    // Taking a snapshot frees the previous one, so repeated snapshots do not pile up.
    EXPECT_FALSE(mem::GlobalIsValid(first));
    EXPECT_TRUE(mem::GlobalIsValid(f.bild.undoDib));
    EXPECT_NE(f.bild.undoDib, f.bild.aktDib);
}

TEST_F(DisplayTest, ScreenshotShowsThePicturesPixelsWhereTheyBelong) {
    f.resize(800, 600);
    for (int item : {Zoom100, Zoom50}) {
        f.anzeige->setCurrentIndex(item);
        showPicture(40, 20);
        const int w = f.bild.anzeigeBreite;
        const int h = f.bild.anzeigeHoehe;
        const QImage shot = f.grab().toImage();
        // The control lies inside nested widgets, so its corner is mapped to window coordinates
        // before the window's screenshot is sampled.
        const QPoint origin = f.Image->mapTo(&f, QPoint(0, 0));
        auto at = [&](int x, int y) { return QColor(shot.pixel(origin + QPoint(x, y))); };
        // The four quarters of the picture, sampled well inside each.
        EXPECT_EQ(at(w / 4, h / 4), QColor(255, 255, 128)) << item;
        EXPECT_EQ(at(3 * w / 4, h / 4), QColor(0, 255, 128)) << item;
        EXPECT_EQ(at(w / 4, 3 * h / 4), QColor(255, 0, 128)) << item;
        EXPECT_EQ(at(3 * w / 4, 3 * h / 4), QColor(0, 0, 128)) << item;
        EXPECT_EQ(at(0, 0), QColor(255, 255, 128)) << item;
        EXPECT_EQ(at(w - 1, h - 1), QColor(0, 0, 128)) << item;
        // Nothing of the picture beyond its display size.
        EXPECT_NE(at(w + 2, h / 4), QColor(0, 255, 128)) << item;
        EXPECT_NE(at(w / 4, h + 2), QColor(255, 0, 128)) << item;
        clearPicture(f);
    }
}

} // namespace
} // namespace bildax::shell
