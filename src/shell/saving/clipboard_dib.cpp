/*
 * Converts between packed DIB handles and BMP files held in memory, and carries both over the
 * system clipboard. Copying wraps the DIB in a file header and adds a plain image for other
 * programs; pasting prefers the BMP entry and falls back to the image. The byte helpers read and
 * write little-endian values, as the BMP format requires, whatever the host's byte order.
 */
#include "shell/saving/clipboard_dib.h"

#include "platform/dib/dib.h"
#include "platform/dibqt/dib_qt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstring>
#include <memory>
#include <vector>

namespace bildax::shell {

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

QClipboard* systemClipboard() {
    // QGuiApplication::clipboard() needs an application object, so without one the callers get
    // nullptr and report failure.
    return qGuiApp != nullptr ? QGuiApplication::clipboard() : nullptr;
}

void put16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

void put32(QByteArray& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::uint32_t get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Offset in the file where the pixels of a packed DIB would start: after
// the header, its colour masks and its colour table.
std::uint64_t packedBitsOffset(const std::uint8_t* info) {
    const std::uint32_t headerSize = get32(info);
    const std::uint16_t bitCount = get16(info + 14);
    const std::uint32_t compression = get32(info + 16);
    const std::uint32_t clrUsed = get32(info + 32);
    std::uint64_t masks = 0;
    // Only the 40-byte header is followed by separate colour masks; the larger header versions
    // hold them inside the header.
    if (headerSize == sizeof(dib::BITMAPINFOHEADER)) {
        masks = compression == kBiBitfields ? 12 : compression == kBiAlphaBitfields ? 16 : 0;
    }
    // A count of 0 means the full table for up to 8 bits and no table above that. With a 40-byte
    // header, 8 bits and count 0 the offset is 14 + 40 + 4 * 256 = 1078. The 64-bit type keeps a
    // huge count from wrapping.
    const std::uint64_t colours =
        clrUsed != 0 ? clrUsed : (bitCount <= 8 ? std::uint64_t{1} << bitCount : 0);
    return kFileHeader + headerSize + masks + 4 * colours;
}

} // namespace

QByteArray bmpDatei(mem::Handle dib) {
    const mem::Lock lock(dib);
    if (!lock) {
        return {};
    }
    // The layout supplies the sizes for the header and the copy, so a DIB that cannot be parsed
    // yields an empty array instead of a damaged file.
    const auto layout = dib::parseDib(lock.data(), lock.size());
    if (!layout) {
        return {};
    }
    QByteArray file;
    file.reserve(static_cast<qsizetype>(kFileHeader + layout->totalBytes));
    file.append("BM", 2);
    put32(file, static_cast<std::uint32_t>(kFileHeader + layout->totalBytes));
    put32(file, 0);
    // Counted from the start of the file, hence the 14 bytes on top of the offset within the DIB.
    put32(file, static_cast<std::uint32_t>(kFileHeader + layout->bitsOffset));
    file.append(reinterpret_cast<const char*>(lock.data()),
                static_cast<qsizetype>(layout->totalBytes));
    return file;
}

mem::Handle dibAusBmp(const QByteArray& datei) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(datei.constData());
    const auto size = static_cast<std::size_t>(datei.size());
    // The size test comes first: it covers the two signature bytes and the header fields that
    // packedBitsOffset() reads.
    if (size < kFileHeader + sizeof(dib::BITMAPINFOHEADER) || data[0] != 'B' || data[1] != 'M') {
        return 0;
    }
    const std::uint64_t bitsAt = get32(data + 10);
    const std::uint64_t packedAt = packedBitsOffset(data + kFileHeader);
    // The pixels directly follow the colour table, or the file names no offset and they are taken
    // to do so. The bytes after the file header are then already a packed DIB.
    if (bitsAt == packedAt || bitsAt == 0) {
        return dib::DibFromPacked(data + kFileHeader, size - kFileHeader);
    }
    // Beyond this check packedAt < bitsAt <= size holds, so both ranges copied below lie inside
    // the file. An offset inside the header or colour table is refused.
    if (bitsAt < packedAt || bitsAt > size) {
        return 0;
    }
    // Pixels apart from the colour table: packed together first.
    std::vector<std::uint8_t> packed(data + kFileHeader, data + packedAt);
    // Drops the gap: with packedAt 54 and bitsAt 70, bytes 54 to 69 are left out. Everything from
    // the pixels to the end of the file is kept.
    packed.insert(packed.end(), data + bitsAt, data + size);
    return dib::DibFromPacked(packed.data(), packed.size());
}

bool DibToClipboard(mem::Handle dib) {
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr) {
        return false;
    }
    // Emptied before the conversion, so a DIB that cannot be converted leaves the clipboard empty
    // rather than with its earlier content.
    clipboard->clear();
    const QByteArray bmp = bmpDatei(dib);
    if (bmp.isEmpty()) {
        return false;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kBmpMime), bmp);
    // The same picture for programs that read other formats.
    const dib::HPALETTE palette = dib::CREATEDIBPALETTE(dib);
    const dib::HBITMAP bitmap = dib::BITMAPFROMDIB(dib, palette);
    // The image is an extra: without a bitmap the BMP entry still goes out and the result is still
    // true.
    if (bitmap != 0) {
        data->setImageData(dib::bitmapImage(bitmap));
        dib::DeleteObject(bitmap);
    }
    if (palette != 0) {
        dib::DeleteObject(palette);
    }
    // The clipboard takes ownership of the QMimeData, so the unique_ptr must let go of it here.
    clipboard->setMimeData(data.release());
    return true;
}

mem::Handle DibFromClipboard() {
    QClipboard* clipboard = systemClipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (data == nullptr) {
        return 0;
    }
    const QString bmp = QString::fromLatin1(kBmpMime);
    if (data->hasFormat(bmp)) {
        // A BMP entry that cannot be converted does not end the attempt; the image entry is tried
        // next.
        if (const mem::Handle h = dibAusBmp(data->data(bmp))) {
            return h;
        }
    }
    if (data->hasImage()) {
        return dib::dibFromImage(qvariant_cast<QImage>(data->imageData()));
    }
    return 0;
}

} // namespace bildax::shell
