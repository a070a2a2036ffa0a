// Copy and paste through the clipboard of this process (offscreen platform).
#include "saving_fixture.h"

#include "shell/saving/clipboard_dib.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>

namespace bildax::shell {
namespace {

// Copies and pastes pictures through the clipboard and checks that bytes, names, caption and
// snapshot come out as they should. A picture leaves as a BMP, which is a 14-byte file header in
// front of the packed DIB, and also as an image. On the way back a usable BMP wins and the image
// is the fallback. Some tests go through the menu actions or the command object, others call the
// conversion functions directly with sound and damaged files. The clipboard is shared by the whole
// process, so the fixture empties it around each test.
QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

// The packed DIB in a handle, as bytes.
QByteArray packed(mem::Handle h) {
    // The lock has to last until the bytes are copied into the array. The copy is cut to the
    // length the DIB's own header implies, so spare bytes at the end of the block cannot spoil a
    // comparison; data that does not parse gives an empty array.
    const mem::Lock lock(h);
    const auto layout = dib::parseDib(lock.data(), lock.size());
    return layout ? QByteArray(reinterpret_cast<const char*>(lock.data()),
                               static_cast<qsizetype>(layout->totalBytes))
                  : QByteArray();
}

// Pictures of the depths Qt images carry.
QImage pictureOfDepth(int bits) {
    // A width of 13 forces padding in every depth, since DIB rows are filled up to 4 bytes: 39
    // bytes become 40 at 24 bits, 13 become 16 at 8 bits, and 2 become 4 at 1 bit.
    const QImage colour = testPicture(13, 7);
    switch (bits) {
    case 1:
        return colour.convertToFormat(QImage::Format_Mono);
    case 8:
        return colour.convertToFormat(QImage::Format_Indexed8);
    default:
        return colour;
    }
}

// Goes through a temporary handle, which can be freed at once because the file is a byte array of
// its own.
QByteArray bmpOf(const QImage& image) {
    const mem::Handle h = dib::dibFromImage(image);
    const QByteArray file = bmpDatei(h);
    mem::GlobalFree(h);
    return file;
}

class ClipboardTest : public SavingTest {
protected:
    void SetUp() override {
        SavingTest::SetUp();
        clipboard().clear();
    }
    void TearDown() override {
        clipboard().clear();
        SavingTest::TearDown();
    }
    // The clipboard takes ownership of the data, so callers create it with new and do not delete
    // it.
    void offer(QMimeData* data) { clipboard().setMimeData(data); }
};

TEST_F(ClipboardTest, CopyPutsTheBmpAndAnImageAndLeavesThePicture) {
    zeige(testPicture(9, 5), "/bilder/a.png");
    // Taken so that the test can show that copying touches neither the picture nor an existing
    // snapshot.
    takeSnapshot(f);
    const mem::Handle shown = f.bild.aktDib;
    const mem::Handle snapshot = f.bild.undoDib;
    f.action("Kopieren1").trigger();
    const QMimeData* data = clipboard().mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray bmp = data->data(QString::fromLatin1(kBmpMime));
    // Stops here if there is nothing after the file header, as the lines below read at fixed
    // offsets.
    ASSERT_GT(bmp.size(), 14);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(bmp.mid(14), packed(shown)); // the packed DIB as it is
    // Bytes 2 to 5 of a BMP file hold its total size. They are copied out because the position is
    // not aligned for a 32-bit read.
    std::uint32_t fileSize = 0;
    std::memcpy(&fileSize, bmp.constData() + 2, 4);
    EXPECT_EQ(fileSize, static_cast<std::uint32_t>(bmp.size()));
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
              testPicture(9, 5));
    EXPECT_EQ(f.bild.aktDib, shown);
    EXPECT_EQ(f.bild.undoDib, snapshot);
    EXPECT_EQ(ui.beeps(), 0);
    // The Edit menu now offers paste.
    f.Bearbeiten1Click();
    EXPECT_TRUE(f.action("Einfgen1").isEnabled());
}

TEST_F(ClipboardTest, CopyAndPasteKeepEveryDepthExactly) {
    for (int bits : {1, 8, 24}) {
        const QImage picture = pictureOfDepth(bits);
        zeige(picture);
        const mem::Handle shown = f.bild.aktDib;
        ASSERT_TRUE(DibToClipboard(shown)) << bits;
        const mem::Handle back = DibFromClipboard();
        ASSERT_NE(back, 0u) << bits;
        // Comparing the packed bytes covers header, colour table and row padding too, which a
        // comparison of pixels would not.
        EXPECT_EQ(packed(back), packed(shown)) << bits;
        EXPECT_EQ(depthOf(back), bits);
        mem::GlobalFree(back);
    }
}

TEST_F(ClipboardTest, CopyWithoutPictureOnlyBeeps) {
    clipboard().setText(QStringLiteral("bleibt"));
    commands.CMEditCopy();
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(clipboard().text(), QStringLiteral("bleibt"));
    // A handle that is no picture: refused, the clipboard left empty.
    EXPECT_FALSE(DibToClipboard(12345));
    EXPECT_TRUE(clipboard().text().isEmpty());
    // An emptied clipboard may hand back no object or one without formats; both count as empty.
    const QMimeData* left = clipboard().mimeData();
    EXPECT_TRUE(left == nullptr || left->formats().isEmpty());
}

TEST_F(ClipboardTest, PastePrefersTheBmpAndKeepsNamesAndCaption) {
    zeige(testPicture(6, 4), "/bilder/vorher.png");
    const QImage previous = pixelsOf(f.bild.aktDib);
    const QString caption = f.windowTitle();
    const QImage bmpPicture = testPicture(11, 3);
    // Only its size matters: 20 x 20 cannot be taken for the 11 x 3 of the BMP, so its pixels are
    // left unset.
    const QImage other(20, 20, QImage::Format_RGB32);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kBmpMime), bmpOf(bmpPicture));
    data->setImageData(other);
    offer(data);
    // The Edit menu's handler, which normally enables the entry, has not run here, and triggering
    // a disabled action does nothing.
    f.action("Einfgen1").setEnabled(true);
    f.action("Einfgen1").trigger();
    EXPECT_EQ(pixelsOf(f.bild.aktDib), bmpPicture);
    EXPECT_EQ(QSize(f.bild.dibBreite, f.bild.dibHoehe), QSize(11, 3));
    EXPECT_EQ(f.Image->picture().size(), QSize(11, 3));
    EXPECT_EQ(pixelsOf(f.bild.undoDib), previous); // the snapshot before the paste
    EXPECT_EQ(f.windowTitle(), caption);
    EXPECT_EQ(f.bild.aktDateiname, "/bilder/vorher.png");
    EXPECT_EQ(f.bild.letzterDateiname, "/bilder/vorher.png");
    EXPECT_TRUE(f.button("OpenBtn").isEnabled());
    // The clipboard keeps its data.
    EXPECT_EQ(clipboard().mimeData(), data);
    EXPECT_TRUE(clipboard().mimeData()->hasFormat(QString::fromLatin1(kBmpMime)));
}

TEST_F(ClipboardTest, PasteTakesAnyPictureWithoutAUsableBmp) {
    const QImage picture = testPicture(7, 7);
    struct Case {
        const char* how;
        QByteArray bmp; // empty: none offered
    };
    // The length 6 is given because the literal contains zero bytes. The filler also lands in the
    // field for the pixel offset, which then points far beyond the 66 bytes present, so paste has
    // to fall back to the image.
    const Case cases[] = {
        {"image only", {}},
        {"damaged BMP", QByteArray("BM\x10\0\0\0", 6) + QByteArray(60, '\x7F')},
    };
    for (const Case& c : cases) {
        auto* data = new QMimeData;
        if (!c.bmp.isEmpty()) {
            data->setData(QString::fromLatin1(kBmpMime), c.bmp);
        }
        data->setImageData(picture);
        offer(data);
        commands.EditPasteClick();
        EXPECT_EQ(pixelsOf(f.bild.aktDib), picture) << c.how;
        clearPicture(f);
    }
}

TEST_F(ClipboardTest, BmpFilesOfOtherWritersAreRead) {
    // Qt's own writer, and one that leaves room between colours and pixels.
    const QImage indexed = pictureOfDepth(8);
    QByteArray qtBmp;
    QBuffer buffer(&qtBmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(indexed.save(&buffer, "BMP"));
    QByteArray gap = bmpOf(indexed);
    std::uint32_t bitsAt = 0;
    std::memcpy(&bitsAt, gap.constData() + 10, 4);
    // Moves the pixels 16 bytes back and then corrects the offset field at byte 10. A reader that
    // computed the start from header and colour table instead of using the field would take the
    // filler for pixels.
    gap.insert(static_cast<qsizetype>(bitsAt), QByteArray(16, '\x55'));
    bitsAt += 16;
    std::memcpy(gap.data() + 10, &bitsAt, 4);
    // (Qt writes the four colours of the picture with 4 bits.)
    const std::pair<QByteArray, int> files[] = {{qtBmp, 4}, {gap, 8}};
    for (const auto& [file, bits] : files) {
        const mem::Handle h = dibAusBmp(file);
        ASSERT_NE(h, 0u) << bits;
        EXPECT_EQ(depthOf(h), bits);
        EXPECT_EQ(pixelsOf(h), indexed.convertToFormat(QImage::Format_RGB32)) << bits;
        mem::GlobalFree(h);
    }
    // Pixels said to start inside the colour table, or beyond the end.
    QByteArray bad = bmpOf(indexed);
    // The info header begins at byte 14, so 20 lies even before the colour table.
    const std::uint32_t early = 20;
    std::memcpy(bad.data() + 10, &early, 4);
    EXPECT_EQ(dibAusBmp(bad), 0u);
    const std::uint32_t late = static_cast<std::uint32_t>(bad.size()) + 1;
    std::memcpy(bad.data() + 10, &late, 4);
    EXPECT_EQ(dibAusBmp(bad), 0u);
    // Too short for a file header, so it must be refused before any field is read.
    EXPECT_EQ(dibAusBmp(QByteArray("BM")), 0u);
}

TEST_F(ClipboardTest, PasteWithoutPictureLeavesEverything) {
    zeige(testPicture(5, 5));
    const mem::Handle shown = f.bild.aktDib;
    clipboard().setText(QStringLiteral("nur Text"));
    commands.EditPasteClick();
    EXPECT_EQ(f.bild.aktDib, shown);
    // No snapshot either: one is taken only when there is something to paste, so a vain paste does
    // not cost the user the undo.
    EXPECT_EQ(f.bild.undoDib, 0u);
    EXPECT_EQ(ui.beeps(), 0);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ClipboardTest, PasteOntoAnEmptyWindowKeepsTheBanner) {
    const mem::Handle copied = testDib(8, 3);
    ASSERT_TRUE(DibToClipboard(copied));
    mem::GlobalFree(copied); // the clipboard holds its own copy
    commands.EditPasteClick();
    EXPECT_EQ(pixelsOf(f.bild.aktDib), testPicture(8, 3));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("BILDAX 1.2"));
    EXPECT_TRUE(f.bild.letzterDateiname.empty());
}

TEST_F(ClipboardTest, PasteIsRefusedWhileOtherWorkOnThePictureRuns) {
    zeige(testPicture(5, 5));
    const mem::Handle shown = f.bild.aktDib;
    // Something that could be pasted is on the clipboard, so the refusal below can only come from
    // the work in progress.
    ASSERT_TRUE(DibToClipboard(shown));
    {
        // Stands for another operation holding the picture. Paste must beep and return without a
        // snapshot instead of waiting or throwing.
        const PictureWork::Scope scope(f.work());
        commands.EditPasteClick();
    }
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(f.bild.aktDib, shown);
    EXPECT_EQ(f.bild.undoDib, 0u);
}

} // namespace
} // namespace bildax::shell
