/*
 * Converts DIBs to Qt images, bitmaps and pictures and back, and compares the results with the
 * pixels read straight from the DIB bytes. The DIBs come from sample() or make24(), and pixel(),
 * rawPixel() and colourTable() supply the expected values. DIB row 0 is the bottom row while Qt
 * counts from the top, so the comparisons flip y. Owned frees the DIB handles, whereas bitmap and
 * palette handles have to be passed to DeleteObject.
 */
#include "platform/dibqt/dib_qt.h"

#include "platform/dib/dib_fixtures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QSet>

using namespace bildax;
using namespace bildax::dib;
using namespace bildax::dib::fixtures;

namespace {

// The fixtures keep red in the low byte, QRgb keeps blue there and sets alpha to 255: 0x00030201
// becomes 0xFF010203.
QRgb asQRgb(std::uint32_t c) { return qRgb(red(c), green(c), blue(c)); }

} // namespace

// At 11 pixels a row needs 2, 6, 11 or 33 bytes for 1, 4, 8 and 24 bits and is stored in 4, 8, 12
// or 36. A conversion that ignored the padding would shift each row against the one before.
TEST(DibQt, ImagesShowEveryPixelTheRightWayUp) {
    struct Case {
        int bits;
        QImage::Format format;        // of dibToImage
        QImage::Format compactFormat; // of dibToCompactImage and BITMAPFROMDIB
    };
    for (const Case c : {Case{1, QImage::Format_Mono, QImage::Format_Mono},
                         Case{4, QImage::Format_Indexed8, QImage::Format_Indexed8},
                         Case{8, QImage::Format_Indexed8, QImage::Format_Indexed8},
                         Case{24, QImage::Format_RGB32, QImage::Format_BGR888}}) {
        SCOPED_TRACE(c.bits);
        // 11 pixels: rows of every depth end in padding.
        const Owned dib = sample(c.bits, 11, 5);
        const HBITMAP bitmap = BITMAPFROMDIB(dib.get(), 0);
        const std::pair<QImage, QImage::Format> images[] = {
            {dibToImage(dib.get()), c.format},
            {dibToCompactImage(dib.get()), c.compactFormat},
            {bitmapImage(bitmap), c.compactFormat}};
        // The bitmap goes before its image is read, so the image has to stay usable without the
        // handle.
        DeleteObject(bitmap);
        for (const auto& [image, format] : images) {
            ASSERT_EQ(image.format(), format);
            ASSERT_EQ(image.size(), QSize(11, 5));
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 11; ++x) {
                    // With 5 rows, DIB row 0 is image row 4.
                    ASSERT_EQ(image.pixel(x, 4 - y), asQRgb(pixel(dib.get(), x, y)))
                        << format << " " << x << "," << y;
                }
            }
        }
    }
}

TEST(DibQt, LargePicturesConvertTheSameOnSeveralThreads) {
    // Large enough for several threads; every row and column differs.
    const Owned dib = sample(24, 1501, 997);
    const QImage compact = dibToCompactImage(dib.get());
    const QImage fast = dibToImage(dib.get());
    ASSERT_EQ(compact.format(), QImage::Format_BGR888);
    // Both conversions start from the same DIB, so a strip that one of them put in the wrong place
    // shows here; the corners and the middle below are then checked against the DIB itself.
    EXPECT_EQ(compact.convertToFormat(QImage::Format_RGB32), fast);
    for (const auto& [x, y] : {std::pair{0, 0}, {1500, 0}, {0, 996}, {1500, 996}, {750, 500}}) {
        EXPECT_EQ(compact.pixel(x, 996 - y), asQRgb(pixel(dib.get(), x, y))) << x << "," << y;
    }
}

TEST(DibQt, RoundTripKeepsPixelsAndDepth) {
    for (const int bits : {1, 8, 24}) {
        SCOPED_TRACE(bits);
        const Owned dib = sample(bits, 13, 6);
        const Owned back(dibFromImage(dibToImage(dib.get())));
        ASSERT_TRUE(back);
        mem::Lock a(dib.get()), b(back.get());
        // The sizes must agree first, so that memcmp stays inside both blocks. It then covers the
        // header, the colour table and the row padding as well as the pixels.
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0);
    }
    // 4-bit DIBs come back as 8 bits with their 16 colours.
    const Owned four = sample(4, 5, 3);
    const Owned back(dibFromImage(dibToImage(four.get())));
    EXPECT_EQ(info(back.get()).biBitCount, 8);
    // The comparison includes the length of the table: the 8-bit DIB must keep 16 entries and not
    // be filled up to 256.
    EXPECT_EQ(colourTable(back.get()), colourTable(four.get()));
    EXPECT_EQ(rawPixel(back.get(), 3, 2), rawPixel(four.get(), 3, 2));
}

TEST(DibQt, ImagesOfEveryFormatBecomeDibs) {
    QImage rgb32(3, 2, QImage::Format_ARGB32);
    // The half-transparent fill shows what happens to alpha. The DIB must hold about (10, 20, 30);
    // the premultiplied bytes, about (5, 10, 15), would miss green and blue by more than the
    // tolerance of 8.
    rgb32.fill(QColor(10, 20, 30, 128));
    rgb32.setPixel(0, 0, qRgba(200, 100, 50, 255)); // the top-left pixel
    QImage indexed(3, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)});
    // On an indexed image fill and setPixel take table indices, so this is colour (7, 8, 9) with
    // (4, 5, 6) at the top left.
    indexed.fill(2);
    indexed.setPixel(0, 0, 1);
    struct Case {
        const char* name;
        QImage image;
        int bits;
    };
    // Only images with a colour table keep a low depth; Grayscale8 is expected to come back as 24
    // bits. MonoLSB stores the leftmost pixel in the lowest bit, a DIB in the highest, so its bits
    // have to be reversed.
    const Case cases[] = {
        {"ARGB32", rgb32, 24},
        {"RGB888", rgb32.convertToFormat(QImage::Format_RGB888), 24},
        {"BGR888", rgb32.convertToFormat(QImage::Format_BGR888), 24},
        {"premultiplied", rgb32.convertToFormat(QImage::Format_ARGB32_Premultiplied), 24},
        {"RGB16", rgb32.convertToFormat(QImage::Format_RGB16), 24},
        {"Indexed8", indexed, 8},
        {"Grayscale8", indexed.convertToFormat(QImage::Format_Grayscale8), 24},
        {"MonoLSB", indexed.convertToFormat(QImage::Format_MonoLSB, {qRgb(0, 0, 0), qRgb(7, 8, 9)}),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Owned dib(dibFromImage(c.image));
        ASSERT_TRUE(dib);
        const BITMAPINFOHEADER h = info(dib.get());
        EXPECT_EQ(h.biWidth, 3);
        EXPECT_EQ(h.biHeight, 2);
        EXPECT_EQ(h.biBitCount, c.bits);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const QColor want = c.image.pixelColor(x, 1 - y);
                const std::uint32_t got = pixel(dib.get(), x, y);
                // The wanted colour is read from the converted image, not from the original one.
                // The tolerance, one step of a 5-bit channel, leaves room for rounding when RGB16
                // is widened or premultiplied colours are divided by alpha.
                EXPECT_LE(std::abs(red(got) - want.red()), 8) << x << "," << y;
                EXPECT_LE(std::abs(green(got) - want.green()), 8) << x << "," << y;
                EXPECT_LE(std::abs(blue(got) - want.blue()), 8) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(dibFromImage(QImage()), 0u);
}

TEST(DibQt, BitmapsAndPalettesLiveUnderHandlesUntilDeleted) {
    const Owned dib = sample(8, 4, 4);
    const HPALETTE palette = CREATEDIBPALETTE(dib.get());
    ASSERT_NE(palette, 0u);
    const QList<QRgb> colours = paletteColours(palette);
    ASSERT_EQ(colours.size(), 256);
    EXPECT_EQ(colours[5], asQRgb(colourTable(dib.get())[5]));

    const HBITMAP bitmap = BITMAPFROMDIB(dib.get(), palette);
    ASSERT_NE(bitmap, 0u);
    EXPECT_EQ(bitmapImage(bitmap).size(), QSize(4, 4));
    EXPECT_TRUE(paletteColours(bitmap).isEmpty()); // a bitmap is no palette
    EXPECT_TRUE(bitmapImage(palette).isNull());

    const Owned back(DIBFROMBITMAP(bitmap, 0, 0, 0, palette));
    ASSERT_TRUE(back);
    mem::Lock a(dib.get()), b(back.get());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0);

    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(palette));
    // Once deleted, a handle is unknown everywhere: a second delete fails and each lookup gives an
    // empty result.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_TRUE(bitmapImage(bitmap).isNull());
    EXPECT_TRUE(paletteColours(palette).isEmpty());
    EXPECT_EQ(DIBFROMBITMAP(bitmap, 0, 0, 0, 0), 0u);

    const HBITMAP fresh = BITMAPFROMDIB(dib.get(), 0);
    EXPECT_GT(fresh, bitmap); // handles are not used twice
    DeleteObject(fresh);
}

TEST(DibQt, TrueColourPaletteIsFixed) {
    const Owned dib = sample(24, 2, 2);
    const HPALETTE palette = CREATEDIBPALETTE(dib.get());
    const QList<QRgb> colours = paletteColours(palette);
    ASSERT_EQ(colours.size(), 256);
    // The set merges equal colours, so a size of 256 means that no entry repeats.
    EXPECT_EQ(QSet<QRgb>(colours.begin(), colours.end()).size(), 256); // no colour twice
    EXPECT_TRUE(colours.contains(qRgb(0, 0, 0)));
    EXPECT_TRUE(colours.contains(qRgb(255, 255, 255)));
    DeleteObject(palette);
}

TEST(DibQt, InvalidDibsGiveNothing) {
    const Handle gone = CREATEDIB(4, 4, 24);
    mem::GlobalFree(gone);
    EXPECT_EQ(CREATEDIBPALETTE(gone), 0u);
    EXPECT_EQ(BITMAPFROMDIB(gone, 0), 0u);
    EXPECT_TRUE(dibToImage(gone).isNull());
    // This handle is live and its 100 bytes have room for a 40-byte header, so the content has to
    // be examined and not just the handle.
    const Owned notADib(mem::GlobalAlloc(100));
    EXPECT_EQ(CREATEDIBPALETTE(notADib.get()), 0u);
    EXPECT_TRUE(dibToImage(notADib.get()).isNull());
    EXPECT_EQ(bitmapFromImage(QImage()), 0u);
}

TEST(DibQt, IndicesBeyondTheTableShowBlack) {
    const std::uint8_t row[4] = {0, 1, 200, 0};
    const RGBQUAD table[2] = {{9, 9, 9, 0}, {90, 90, 90, 0}};
    PixelRows rows;
    rows.width = 3;
    rows.height = 1;
    rows.bitCount = 8;
    rows.bottomRow = row;
    rows.stride = 4;
    rows.colours = table;
    rows.colourCount = 2;
    const Owned dib(DibFromRows(rows));
    ASSERT_TRUE(dib);
    const QImage image = dibToImage(dib.get());
    ASSERT_FALSE(image.isNull());
    // Index 200 needs an entry of its own in the image, so the table must grow from 2 colours to
    // at least 201.
    EXPECT_GE(image.colorCount(), 201);
    EXPECT_EQ(image.pixel(1, 0), qRgb(90, 90, 90));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 0));
}

TEST(DibQt, PicturesShareTheRowsOfTheirDib) {
    struct Case {
        int bits;
        fx::RowOrder order;
        QImage::Format format;
    };
    // Qt has no format with 4 bits a pixel, so those rows are unpacked into a new top-down image;
    // the other depths can use the DIB rows as they lie.
    for (const Case c : {Case{1, fx::RowOrder::BottomUp, QImage::Format_Mono},
                         Case{4, fx::RowOrder::TopDown, QImage::Format_Indexed8},
                         Case{8, fx::RowOrder::BottomUp, QImage::Format_Indexed8},
                         Case{24, fx::RowOrder::BottomUp, QImage::Format_BGR888}}) {
        SCOPED_TRACE(c.bits);
        const Owned dib = sample(c.bits, 11, 5);
        const fx::Picture picture = dibPicture(dib.get());
        ASSERT_EQ(picture.size(), QSize(11, 5));
        EXPECT_EQ(picture.order(), c.order);
        EXPECT_EQ(picture.rows().format(), c.format);
        if (c.order == fx::RowOrder::BottomUp) { // the DIB's own rows, not a copy
            const mem::Lock lock(dib.get());
            EXPECT_EQ(picture.rows().constBits(), lock.data() + bitsOffset(lock.data()));
        }
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 11; ++x) {
                ASSERT_EQ(picture.pixel(QPoint(x, 4 - y)), asQRgb(pixel(dib.get(), x, y)))
                    << x << "," << y;
            }
        }
        EXPECT_EQ(picture.upright().convertToFormat(QImage::Format_RGB32),
                  dibToImage(dib.get()).convertToFormat(QImage::Format_RGB32));
    }
    const Handle gone = CREATEDIB(4, 4, 24);
    mem::GlobalFree(gone);
    EXPECT_TRUE(dibPicture(gone).isNull());
    const Owned notADib(mem::GlobalAlloc(100));
    EXPECT_TRUE(dibPicture(notADib.get()).isNull());
    // GlobalUnlock gives false when no lock is held, which shows that the failed call released its
    // own.
    EXPECT_FALSE(mem::GlobalUnlock(notADib.get())); // no lock left behind
}

TEST(DibQt, APictureKeepsTheBytesOfItsDibUntilItsLastCopyGoes) {
    const Handle dib = make24(7, 3, pattern);
    fx::Picture kept;
    {
        const fx::Picture picture = dibPicture(dib);
        // The inner picture ends with this block, so from here on the copy alone keeps the bytes.
        kept = picture;
    }
    // Freeing the handle invalidates it at once; the rows stay readable.
    EXPECT_TRUE(mem::GlobalFree(dib));
    EXPECT_FALSE(mem::GlobalIsValid(dib));
    // Row 0 of the picture is DIB row 2, the top one of three.
    EXPECT_EQ(kept.pixel(QPoint(6, 0)), asQRgb(pattern(6, 2)));
    kept = fx::Picture();

    // The picture holds no lock on a live handle either.
    const Owned live = sample(8, 5, 5);
    const fx::Picture picture = dibPicture(live.get());
    EXPECT_FALSE(mem::GlobalUnlock(live.get()));
    EXPECT_EQ(picture.pixel(QPoint(1, 4)), asQRgb(pixel(live.get(), 1, 0)));
}
