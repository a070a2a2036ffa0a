// The mouse on the shown picture: the read-out, the crop rectangle's drags
// and panel texts, and "Clip erstellen" at several zooms.
#include "pixel_fixture.h"
#include "shell/zoom.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace bildax::editing {
namespace {

QString panel(const QLabel* label) { return label->text(); }

TEST_F(PixelTest, DragsAreStoredNormalisedWithTheirPanelText) {
    zeige(distinctPicture(100, 100));
    struct Case {
        QPoint von, bis;
        Point start, ende;
        const char* text;
    };
    const Case cases[] = {
        {{10, 20}, {50, 80}, {10, 20}, {50, 80}, "[ 10, 20x 50, 80 ]"},
        {{50, 80}, {10, 20}, {10, 20}, {50, 80}, "[ 10, 20x 50, 80 ]"},
        {{10, 80}, {50, 20}, {50, 20}, {10, 80}, "[ 50, 20x 10, 80 ]"},
        // A click without moving clears the rectangle.
        {{30, 30}, {30, 30}, {0, 0}, {0, 0}, "[0,0 x 0,0]"},
    };
    for (const Case& c : cases) {
        ziehe(c.von, c.bis);
        EXPECT_EQ(f.bild.clipStart, c.start) << c.text;
        EXPECT_EQ(f.bild.clipEnde, c.ende) << c.text;
        EXPECT_FALSE(f.bild.clipZiehen);
        EXPECT_EQ(panel(f.clips), QString::fromLatin1(c.text));
    }
    // A second press during a drag is ignored; a right click opens the popup
    // menu and leaves the rectangle as it is.
    ziehe({10, 20}, {50, 80});
    maus(QEvent::MouseButtonPress, {1, 1});
    maus(QEvent::MouseButtonPress, {5, 5}, Qt::MiddleButton);
    maus(QEvent::MouseMove, {40, 60});
    maus(QEvent::MouseButtonRelease, {40, 60});
    EXPECT_EQ(f.bild.clipStart, (Point{1, 1}));
    EXPECT_EQ(f.bild.clipEnde, (Point{40, 60}));
    maus(QEvent::MouseButtonPress, {70, 70}, Qt::RightButton);
    EXPECT_TRUE(pixel.ausschnitt.PopupMenu2->isVisible());
    pixel.ausschnitt.PopupMenu2->hide();
    EXPECT_EQ(f.bild.clipStart, (Point{1, 1}));
    EXPECT_EQ(f.bild.clipEnde, (Point{40, 60}));
    EXPECT_EQ(panel(f.clips), QStringLiteral("[ 1, 1x 40, 60 ]"));
}

TEST_F(PixelTest, WithoutPictureNoDragStartsButTheReadOutRuns) {
    maus(QEvent::MouseButtonPress, {3, 4});
    maus(QEvent::MouseMove, {9, 12});
    maus(QEvent::MouseButtonRelease, {9, 12});
    EXPECT_FALSE(f.bild.clipZiehen);
    EXPECT_EQ(f.bild.clipEnde, Point{});
    EXPECT_EQ(panel(f.clips), QStringLiteral("[0,0 x 0,0]"));
    EXPECT_EQ(panel(f.mauspos), QStringLiteral("X: 9 Y: 12"));
}

TEST_F(PixelTest, ReadOutShowsPositionAndColourOfTheDisplayedPixel) {
    QImage start = distinctPicture(20, 10);
    start.setPixel(5, 7, qRgb(12, 34, 56));
    zeige(start);
    const CropReadout& r = pixel.ausschnitt;
    // The popup menu's captions as designed, before any read-out.
    EXPECT_EQ(r.R1->text(), QStringLiteral("R = 0"));
    EXPECT_EQ(r.B01->text(), QStringLiteral("B = 0"));
    EXPECT_EQ(r.Y01->text(), QStringLiteral("Y = 0"));
    EXPECT_EQ(r.Weissabgleich1->text(), QStringLiteral("Weissabgleich"));
    EXPECT_FALSE(r.Weissabgleich1->isEnabled());
    maus(QEvent::MouseMove, {5, 7});
    EXPECT_EQ(r.X01->text(), QStringLiteral("X = 5"));
    EXPECT_EQ(r.Y01->text(), QStringLiteral("Y = 7"));
    EXPECT_EQ(r.R1->text(), QStringLiteral("R = 12"));
    EXPECT_EQ(r.G01->text(), QStringLiteral("G = 34"));
    EXPECT_EQ(r.B01->text(), QStringLiteral("B = 56"));
    EXPECT_EQ(panel(f.mauspos), QStringLiteral("X: 5 Y: 7 R:12 G:34 B:56"));
    EXPECT_TRUE(r.Weissabgleich1->isEnabled());
    EXPECT_EQ(mausPixel, (Kanaele{12, 34, 56}));
    // Off the bitmap.
    maus(QEvent::MouseMove, {25, 7});
    EXPECT_TRUE(r.R1->text().isEmpty());
    EXPECT_TRUE(r.G01->text().isEmpty());
    EXPECT_TRUE(r.B01->text().isEmpty());
    EXPECT_EQ(r.X01->text(), QStringLiteral("X = 25"));
    EXPECT_EQ(panel(f.mauspos), QStringLiteral("X: 25 Y: 7"));
    EXPECT_FALSE(r.Weissabgleich1->isEnabled());
    EXPECT_EQ(mausPixel, Kanaele{});
    // The display copy is read, not the picture: at 50 % (5, 3) shows
    // another pixel of the picture than (5, 3).
    f.anzeige->setCurrentIndex(shell::Zoom50);
    f.anzeigeChange();
    maus(QEvent::MouseMove, {2, 3});
    const QRgb shown = f.Image->picture().pixel(2, 3);
    EXPECT_EQ(mausPixel, (Kanaele{static_cast<std::uint8_t>(qRed(shown)),
                                  static_cast<std::uint8_t>(qGreen(shown)),
                                  static_cast<std::uint8_t>(qBlue(shown))}));
}

// The picture's part from the top left (x, y) of size w x h, as QImage.
QImage teil(const QImage& bild, int x, int y, int w, int h) {
    return bild.copy(x, y, w, h).convertToFormat(QImage::Format_RGB32);
}

TEST_F(PixelTest, ScreenshotOfACropDraggedAtFiftyPercent) {
    const QImage start = distinctPicture(300, 400);
    f.anzeige->setCurrentIndex(shell::Zoom50);
    zeige(start);
    ASSERT_EQ(f.bild.anzeigeHoehe, 200);
    ziehe({10, 20}, {50, 80});
    EXPECT_EQ(panel(f.clips), QStringLiteral("[ 10, 20x 50, 80 ]"));
    f.Bearbeiten1Click();
    EXPECT_TRUE(f.action("Clip1").isEnabled());
    f.action("Clip1").trigger();
    // Width 80, height 120 from the rectangle 20, 360, 100, 240 (rows up from
    // the bottom): picture rows 40 to 159 from the top, columns 20 to 99.
    const QImage expected = teil(start, 20, 40, 80, 120);
    EXPECT_EQ(QSize(f.bild.dibBreite, f.bild.dibHoehe), QSize(80, 120));
    EXPECT_EQ(pixels(f.bild.aktDib), expected);
    EXPECT_EQ(pixels(f.bild.undoDib), start);
    // What the window shows of it at 100 %.
    f.anzeige->setCurrentIndex(shell::Zoom100);
    f.anzeigeChange();
    const QImage shot = f.Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.copy(0, 0, 80, 120), expected);
    // The rectangle stays after the crop and the zoom change.
    EXPECT_EQ(f.bild.clipStart, (Point{10, 20}));
    EXPECT_EQ(panel(f.clips), QStringLiteral("[ 10, 20x 50, 80 ]"));
}

TEST_F(PixelTest, CropAtOtherZoomsAndDirections) {
    const QImage start = distinctPicture(200, 100);
    struct Case {
        const char* what;
        int zoomBeimZiehen;
        int zoomBeimClip;
        QPoint von, bis;
        QSize groesse;
        std::optional<QRect> teilDesBildes; // from the top left
    };
    const Case cases[] = {
        {"100 %",
         shell::Zoom100,
         shell::Zoom100,
         {10, 20},
         {50, 80},
         {40, 60},
         QRect(10, 20, 40, 60)},
        // Towards the upper right: the same part as the other way round.
        {"upper right",
         shell::Zoom100,
         shell::Zoom100,
         {10, 80},
         {50, 20},
         {40, 60},
         QRect(10, 20, 40, 60)},
        {"lower left",
         shell::Zoom100,
         shell::Zoom100,
         {50, 20},
         {10, 80},
         {40, 60},
         QRect(10, 20, 40, 60)},
        // 400 %: display 800 x 400; x 2 -> 0, 10 -> 2 (halves to even).
        {"400 %", shell::Zoom400, shell::Zoom400, {2, 40}, {10, 360}, {2, 80}, QRect(0, 10, 2, 80)},
        // Drawn at 100 %, cropped at 50 %: the factor of the zoom at the crop.
        {"zoom changed",
         shell::Zoom100,
         shell::Zoom50,
         {10, 10},
         {40, 30},
         {60, 40},
         QRect(20, 20, 60, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.anzeige->setCurrentIndex(c.zoomBeimZiehen);
        zeige(start);
        ziehe(c.von, c.bis);
        if (c.zoomBeimClip != c.zoomBeimZiehen) {
            f.anzeige->setCurrentIndex(c.zoomBeimClip);
            f.anzeigeChange();
        }
        waehle("Clip1");
        EXPECT_EQ(QSize(f.bild.dibBreite, f.bild.dibHoehe), c.groesse);
        if (c.teilDesBildes) {
            const QRect t = *c.teilDesBildes;
            EXPECT_EQ(pixels(f.bild.aktDib), teil(start, t.x(), t.y(), t.width(), t.height()));
        }
        EXPECT_TRUE(f.button("OpenBtn").isEnabled());
    }
    EXPECT_EQ(ui.beeps(), 0);
}

// The mouse goes on reporting positions beyond the picture while a button
// is held, so a drag can end past any edge.
TEST_F(PixelTest, ACropDraggedPastAnEdgeTakesOnlyThePartOnThePicture) {
    const QImage start = distinctPicture(100, 50);
    struct Zoom {
        int item;
        int prozent;
    };
    const Zoom zooms[] = {{shell::Zoom100, 100}, {shell::Zoom50, 50}, {shell::Zoom200, 200}};
    // Dragged in picture pixels from the top left, at the display's scale;
    // the part of the picture that the crop must give.
    struct Case {
        const char* what;
        QPoint von, bis;
        QRect teil;
    };
    const Case cases[] = {
        {"past the left", {-20, 10}, {40, 30}, QRect(0, 10, 40, 20)},
        {"towards the lower left, past the left", {40, 10}, {-20, 30}, QRect(0, 10, 40, 20)},
        {"past the right", {60, 10}, {140, 40}, QRect(60, 10, 40, 30)},
        {"past the top", {10, -20}, {40, 30}, QRect(10, 0, 30, 30)},
        {"past the bottom", {10, 20}, {40, 90}, QRect(10, 20, 30, 30)},
        {"past the right and the bottom", {60, 10}, {140, 90}, QRect(60, 10, 40, 40)},
        {"past all four", {-10, -10}, {120, 70}, QRect(0, 0, 100, 50)},
    };
    for (const Zoom& zoom : zooms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(zoom.prozent) + " %, " + c.what);
            f.anzeige->setCurrentIndex(zoom.item);
            zeige(start);
            ziehe(c.von * zoom.prozent / 100, c.bis * zoom.prozent / 100);
            waehle("Clip1");
            EXPECT_EQ(QSize(f.bild.dibBreite, f.bild.dibHoehe), c.teil.size());
            EXPECT_EQ(pixels(f.bild.aktDib),
                      teil(start, c.teil.x(), c.teil.y(), c.teil.width(), c.teil.height()));
            EXPECT_EQ(pixels(f.bild.undoDib), start);
        }
    }
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(PixelTest, ACropWithNoPartOnThePictureBeepsAndChangesNothing) {
    const QImage start = distinctPicture(100, 50);
    struct Case {
        const char* what;
        int zoom;
        QPoint von, bis; // display coordinates
    };
    const Case cases[] = {
        {"right of it at 100 %", shell::Zoom100, {120, 10}, {140, 30}},
        {"below it at 50 %", shell::Zoom50, {10, 30}, {20, 40}},
        {"left of it at 200 %", shell::Zoom200, {-60, 10}, {-20, 30}},
        {"above it at 200 %", shell::Zoom200, {10, -60}, {40, -20}},
    };
    int beeps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.anzeige->setCurrentIndex(c.zoom);
        zeige(start);
        waehle("Spiegeln1");
        const mem::Handle shown = f.bild.aktDib;
        const mem::Handle snapshot = f.bild.undoDib;
        const QImage gespiegelt = pixels(shown);
        ziehe(c.von, c.bis);
        waehle("Clip1");
        EXPECT_EQ(ui.beeps(), ++beeps);
        EXPECT_EQ(f.bild.aktDib, shown);
        EXPECT_EQ(pixels(f.bild.aktDib), gespiegelt);
        EXPECT_EQ(f.bild.undoDib, snapshot);
        EXPECT_EQ(pixels(f.bild.undoDib), start);
        EXPECT_EQ(QSize(f.bild.dibBreite, f.bild.dibHoehe), QSize(100, 50));
        EXPECT_TRUE(f.button("OpenBtn").isEnabled()); // not left locked
    }
}

TEST_F(PixelTest, CropOfNothingKeepsThePictureButTakesTheSnapshot) {
    const QImage start = distinctPicture(40, 20);
    f.anzeige->setCurrentIndex(shell::Zoom400); // display 160 x 80
    zeige(start);
    waehle("Spiegeln1");
    const mem::Handle shown = f.bild.aktDib;
    // One display column at 400 % is no picture column: width 0.
    ziehe({4, 10}, {5, 50});
    waehle("Clip1");
    EXPECT_EQ(f.bild.aktDib, shown);
    EXPECT_EQ(pixels(f.bild.undoDib), pixels(shown));
    // No rectangle: "Clip erstellen" does nothing at all.
    ziehe({5, 10}, {5, 50});
    const mem::Handle snapshot = f.bild.undoDib;
    waehle("Clip1");
    EXPECT_EQ(f.bild.undoDib, snapshot);
    EXPECT_EQ(ui.beeps(), 0);
}

} // namespace
} // namespace bildax::editing
