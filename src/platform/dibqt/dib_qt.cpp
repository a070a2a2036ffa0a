// Packed DIBs to and from Qt images, and the object handles that stand in
// for device bitmaps and palettes.
#include "platform/dibqt/dib_qt.h"

#include "platform/dib/dib_internal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <variant>

namespace bildax::dib {
namespace {

using Object = std::variant<QImage, QList<QRgb>>;

// Bitmaps and palettes share one table and one number sequence; the mutex guards both members.
struct Objects {
    std::mutex mutex;
    std::unordered_map<std::uint32_t, Object> table;
    std::uint32_t next = 1; // handles are never handed out twice
};

Objects& objects() {
    static Objects* o = new Objects; // never destroyed: handles may be freed during exit
    return *o;
}

std::uint32_t store(Object object) {
    Objects& o = objects();
    std::lock_guard guard(o.mutex);
    // After the last 32-bit number next wraps to 0 and stays there, so store then refuses with 0
    // for good instead of reusing a handle that may still be held.
    if (o.next == 0) {
        return 0;
    }
    const std::uint32_t handle = o.next++;
    o.table.emplace(handle, std::move(object));
    return handle;
}

// Returns a copy made under the lock, so a later DeleteObject does not affect it; Qt's implicit
// sharing keeps the copy cheap. An unknown handle or one of the other kind gives an empty T: a
// bitmap's handle asked for colours yields an empty list.
template <typename T> T find(std::uint32_t handle) {
    Objects& o = objects();
    std::lock_guard guard(o.mutex);
    const auto it = o.table.find(handle);
    if (it == o.table.end() || !std::holds_alternative<T>(it->second)) {
        return T{};
    }
    return std::get<T>(it->second);
}

// The fourth byte of the entry is ignored; qRgb makes the colour opaque.
QRgb toQRgb(const RGBQUAD& q) { return qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue); }

// The colour table of a palettised DIB for an image. Entries up to the
// largest index the rows use, so that every pixel has a colour.
QList<QRgb> imageColours(const detail::View& v) {
    QList<QRgb> colours;
    for (std::uint32_t i = 0; i < v.layout.colours; ++i) {
        colours.append(toQRgb(v.colours()[i]));
    }
    unsigned largest = 0;
    // A full table covers every possible index, so the rows are scanned only for a shorter one.
    // bits() must be 8 or less here, as both callers ensure.
    if (v.layout.colours < (1u << v.bits())) {
        for (int y = 0; y < v.height(); ++y) {
            const std::uint8_t* row = v.row(y);
            if (v.bits() == 8) {
                // Only width() bytes are examined, since padding at the end of the row could hold
                // larger values.
                largest = std::max<unsigned>(largest, *std::max_element(row, row + v.width()));
                continue;
            }
            for (int x = 0; x < v.width(); ++x) {
                largest = std::max(largest, detail::pixelIndex(row, x, v.bits()));
            }
        }
    }
    // Missing entries become black: with 200 colours and a largest index of 230, 31 are added to
    // make 231. The lower limit of 2 gives a one-colour table its second entry.
    while (static_cast<unsigned>(colours.size()) <= largest || colours.size() < 2) {
        colours.append(qRgb(0, 0, 0));
    }
    return colours;
}

// A DIB as an image; 24-bit DIBs in `trueColour` (RGB32 or BGR888).
QImage imageFromDib(Handle dib, QImage::Format trueColour) {
    // The lock lasts until the function returns, which covers the worker threads too, since
    // forRanges joins them first.
    const detail::LockedDib src(dib);
    if (!src) {
        return {};
    }
    const detail::View& v = src.view();
    const int w = v.width();
    const int h = v.height();
    const QImage::Format format = v.bits() == 24  ? trueColour
                                  : v.bits() == 1 ? QImage::Format_Mono
                                                  : QImage::Format_Indexed8;
    QImage image(w, h, format);
    if (image.isNull()) {
        return {};
    }
    if (v.bits() <= 8) {
        image.setColorTable(imageColours(v));
    }
    // Image rows run top-down, DIB rows bottom-up: one pass turns them round.
    uchar* const bits = image.bits(); // taken once: scanLine() is not for several threads
    mem::preferLargePages(bits, static_cast<std::size_t>(image.sizeInBytes()));
    const auto bytesPerLine = static_cast<std::size_t>(image.bytesPerLine());
    const bool ok =
        detail::forRanges(h, std::size_t{4} * static_cast<std::size_t>(w), [&](int begin, int end) {
            for (int y = begin; y < end; ++y) {
                const std::uint8_t* in = v.row(h - 1 - y);
                uchar* out = bits + bytesPerLine * static_cast<std::size_t>(y);
                switch (v.bits()) {
                case 24: {
                    // BGR888 has the byte order of the DIB, so the row is copied whole; RGB32 is
                    // built pixel by pixel.
                    if (format == QImage::Format_BGR888) {
                        std::memcpy(out, in, std::size_t{3} * static_cast<std::size_t>(w));
                        break;
                    }
                    auto* pixels = reinterpret_cast<QRgb*>(out);
                    for (int x = 0; x < w; ++x) {
                        pixels[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                    }
                    break;
                }
                case 8:
                case 1:
                    // Copies the row with its padding. This fits because QImage also pads the rows
                    // it allocates to four bytes, and Format_Mono, like a DIB, has the leftmost
                    // pixel in the highest bit.
                    std::memcpy(out, in, rowStride(w, v.bits()));
                    break;
                default: // 4 bits: one index per byte
                    for (int x = 0; x < w; ++x) {
                        out[x] = static_cast<uchar>(detail::pixelIndex(in, x, 4));
                    }
                }
            }
        });
    // After a failure some rows may be unwritten, so the partly filled image is dropped.
    return ok ? image : QImage();
}

} // namespace

HPALETTE CREATEDIBPALETTE(Handle dib) {
    const detail::LockedDib src(dib);
    if (!src) {
        return 0;
    }
    QList<QRgb> colours;
    // The depth decides, not the presence of a table: a 24-bit DIB gets the fixed palette even if
    // it carries colours.
    if (src.view().bits() <= 8) {
        for (std::uint32_t i = 0; i < src.view().layout.colours; ++i) {
            colours.append(toQRgb(src.view().colours()[i]));
        }
    } else {
        // A colour cube of 6 levels per channel and 40 greys between its own.
        for (int b = 0; b < 6; ++b) {
            // Red runs fastest, so a cube colour sits at r + 6 * g + 36 * b: full red at 5, full
            // blue at 180.
            for (int g = 0; g < 6; ++g) {
                for (int r = 0; r < 6; ++r) {
                    colours.append(qRgb(r * 51, g * 51, b * 51));
                }
            }
        }
        for (int i = 1; i <= 40; ++i) {
            // The greys run from 275 / 41 = 6 to 10220 / 41 = 249. With the cube's 216 colours
            // they make exactly 256.
            const int grey = (255 * i + 20) / 41; // never a multiple of 51
            colours.append(qRgb(grey, grey, grey));
        }
    }
    return store(std::move(colours));
}

// The stored image has its own pixels, so the DIB may be freed afterwards. The handle is the
// caller's to release with DeleteObject.
HBITMAP BITMAPFROMDIB(Handle dib, HPALETTE) {
    QImage image = dibToCompactImage(dib);
    return image.isNull() ? 0 : store(std::move(image));
}

// An unknown handle, or a palette's, comes back from bitmapImage as a null image, which
// dibFromImage turns into 0. The bitmap itself stays in the table.
Handle DIBFROMBITMAP(HBITMAP bitmap, int, int, int, HPALETTE) {
    return dibFromImage(bitmapImage(bitmap));
}

// Drops only the table's own reference: images and colour lists already fetched stay valid. Handle
// 0 is never stored, so it gives false.
bool DeleteObject(std::uint32_t object) {
    Objects& o = objects();
    std::lock_guard guard(o.mutex);
    return o.table.erase(object) != 0;
}

QImage bitmapImage(HBITMAP bitmap) { return find<QImage>(bitmap); }

QList<QRgb> paletteColours(HPALETTE palette) { return find<QList<QRgb>>(palette); }

// The table shares the pixels with the caller's image; if either is changed later, Qt separates
// them first.
HBITMAP bitmapFromImage(const QImage& image) { return image.isNull() ? 0 : store(image); }

QImage dibToImage(Handle dib) { return imageFromDib(dib, QImage::Format_RGB32); }

QImage dibToCompactImage(Handle dib) { return imageFromDib(dib, QImage::Format_BGR888); }

fx::Picture dibPicture(Handle dib) {
    // This lock only covers reading the layout and colours below; it ends with the function, while
    // the picture lives on through the share.
    const detail::LockedDib src(dib);
    if (!src) {
        return {};
    }
    const detail::View& v = src.view();
    if (v.bits() == 4) {
        // Locks the handle a second time while src still holds it. The result has its own pixels,
        // so no share is needed.
        return fx::Picture(dibToCompactImage(dib));
    }
    const QImage::Format format = v.bits() == 24  ? QImage::Format_BGR888
                                  : v.bits() == 8 ? QImage::Format_Indexed8
                                                  : QImage::Format_Mono;
    // The image reads the block through a share of its bytes, which its
    // last copy lets go, on whatever thread that happens. Read-only: a write
    // would copy the rows first.
    using Share = std::shared_ptr<const std::uint8_t>;
    // Qt's cleanup function receives a single void pointer, so the shared_ptr itself is put on the
    // heap. Until the image takes it over, the unique_ptr frees it on every early return.
    auto share = std::make_unique<Share>(mem::GlobalShare(dib));
    if (*share == nullptr) {
        return {}; // freed meanwhile: the lock alone would not keep the bytes
    }
    const uchar* const bottomRow = v.row(0);
    // The stride is positive and starts at the lowest row, so row 0 of this image is the bottom of
    // the picture. The const pointer selects the read-only constructor.
    QImage rows(
        bottomRow, v.width(), v.height(), static_cast<qsizetype>(v.layout.stride), format,
        [](void* kept) { delete static_cast<Share*>(kept); }, share.get());
    // No image has taken the share here, so it is still released by the unique_ptr.
    if (rows.isNull()) {
        return {};
    }
    share.release(); // the image's now
    if (v.bits() <= 8) {
        rows.setColorTable(imageColours(v));
    }
    // Without the row order the picture would appear upside down, as the image itself does not
    // record it.
    return fx::Picture(std::move(rows), fx::RowOrder::BottomUp);
}

// Brings the image into a layout that DibFromRows is given directly, then describes its rows by
// pointer and stride instead of turning them round first.
Handle dibFromImage(const QImage& image) {
    if (image.isNull()) {
        return 0;
    }
    QImage source = image;
    // An indexed format without a colour table has a count of 0 and takes the true-colour path
    // below.
    const int colours = static_cast<int>(image.colorCount());
    const bool indexed =
        (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
         image.format() == QImage::Format_MonoLSB) &&
        colours > 0 && colours <= 256;
    if (indexed && image.format() == QImage::Format_MonoLSB) {
        // MonoLSB keeps the leftmost pixel in the lowest bit, the reverse of a DIB, so the bits
        // are reordered first.
        source = image.convertToFormat(QImage::Format_Mono);
    } else if (!indexed && image.format() != QImage::Format_RGB32 &&
               image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_BGR888) {
        source = image.convertToFormat(QImage::Format_RGB32);
    }
    // A conversion that runs out of memory yields a null image.
    if (source.isNull()) {
        return 0;
    }
    std::vector<RGBQUAD> table;
    // For true-colour images the colour table is empty, so nothing is added.
    for (const QRgb c : source.colorTable()) {
        table.push_back(RGBQUAD{static_cast<std::uint8_t>(qBlue(c)),
                                static_cast<std::uint8_t>(qGreen(c)),
                                static_cast<std::uint8_t>(qRed(c)), 0});
    }
    // rows holds plain pointers into source and table; both must stay alive and unchanged until
    // DibFromRows returns.
    PixelRows rows;
    rows.width = source.width();
    rows.height = source.height();
    switch (source.format()) {
    case QImage::Format_Mono:
        rows.bitCount = 1;
        break;
    case QImage::Format_Indexed8:
        rows.bitCount = 8;
        break;
    case QImage::Format_BGR888:
        rows.bitCount = 24;
        break;
    default: // RGB32 and ARGB32: 0xAARRGGBB, the alpha dropped
        rows.bitCount = 32;
    }
    rows.bottomRow = source.constScanLine(rows.height - 1);
    // The negative stride walks upwards from the bottom row: at 300 bytes a line and 100 lines,
    // the first row read starts at byte 29700 and the next at 29400.
    rows.stride = -static_cast<std::ptrdiff_t>(source.bytesPerLine());
    if (rows.bitCount <= 8) {
        rows.colours = table.data();
        rows.colourCount = static_cast<std::uint32_t>(table.size());
    }
    return DibFromRows(rows);
}

} // namespace bildax::dib
