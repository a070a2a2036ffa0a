// Parts of a picture kept in either row order.
#include "platform/fximage/picture.h"

#include <cstring>

namespace bildax::fx {

QImage Picture::part(const QRect& area) const {
    const QRect a = area & rect();
    if (a.isEmpty()) {
        return {};
    }
    if (order_ == RowOrder::TopDown) {
        return a == rows_.rect() ? rows_ : rows_.copy(a);
    }
    const int depth = rows_.depth();
    if (depth % 8 != 0) {
        // Pixels that share bytes: the stored rows of the part, turned round.
        const QRect stored(a.left(), height() - 1 - a.bottom(), a.width(), a.height());
        // With height 10 and picture rows 2 to 4, the stored rows are 5 to 7; the flip then puts
        // stored row 7, which is picture row 2, first.
        return rows_.copy(stored).mirrored(false, true);
    }
    QImage out(a.size(), rows_.format());
    if (out.isNull()) {
        return {};
    }
    // A fresh QImage has no colour table, so indexed pixels would lose their colours without this;
    // copy() carries these settings itself.
    out.setColorTable(rows_.colorTable());
    out.setDotsPerMeterX(rows_.dotsPerMeterX());
    out.setDotsPerMeterY(rows_.dotsPerMeterY());
    out.setDevicePixelRatio(rows_.devicePixelRatio());
    const auto bytesPerPixel = static_cast<std::size_t>(depth / 8);
    const std::size_t offset = bytesPerPixel * static_cast<std::size_t>(a.left());
    // Counts pixel bytes only, because the two images can differ in scan line length and padding.
    const std::size_t bytes = bytesPerPixel * static_cast<std::size_t>(a.width());
    for (int row = 0; row < a.height(); ++row) {
        std::memcpy(out.scanLine(row), rows_.constScanLine(height() - 1 - (a.top() + row)) + offset,
                    bytes);
    }
    return out;
}

// Turning a row number round keeps it within 0 to height() - 1, so valid() answers for both
// orders.
QRgb Picture::pixel(QPoint point) const {
    return order_ == RowOrder::TopDown ? rows_.pixel(point)
                                       : rows_.pixel(point.x(), height() - 1 - point.y());
}

} // namespace bildax::fx
