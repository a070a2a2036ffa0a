// A picture as the picture control keeps it: an image whose rows lie from
// the top row down, or from the bottom row up as a DIB holds them, so that
// the control can show a DIB's own block without turning it round. It is
// used in parts, and every part comes out top row first; only upright()
// copies a bottom-up picture whole.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <utility>

namespace bildax::fx {

enum class RowOrder { TopDown, BottomUp };

class Picture {
public:
    Picture() = default;
    // Implicit: an image is a top-down picture.
    Picture(QImage rows, RowOrder order = RowOrder::TopDown)
        : rows_(std::move(rows)), order_(order) {}

    bool isNull() const { return rows_.isNull(); }
    int width() const { return rows_.width(); }
    int height() const { return rows_.height(); }
    QSize size() const { return rows_.size(); }
    QRect rect() const { return rows_.rect(); }
    bool hasAlphaChannel() const { return rows_.hasAlphaChannel(); }
    qreal devicePixelRatio() const { return rows_.devicePixelRatio(); }

    // The image as given and the order of its rows.
    const QImage& rows() const { return rows_; }
    RowOrder order() const { return order_; }

    // The part of the picture inside area (cut to rect(); a null image when
    // nothing is left), top row first, in the rows' format. The whole of a
    // top-down picture is shared, any other part copied.
    QImage part(const QRect& area) const;
    // The whole picture top row first: shared when top-down, else a copy.
    QImage upright() const { return part(rect()); }

    // Whether the point lies in the picture, and its colour there.
    bool valid(QPoint point) const { return rows_.valid(point); }
    QRgb pixel(QPoint point) const;

private:
    QImage rows_;
    RowOrder order_ = RowOrder::TopDown;
};

} // namespace bildax::fx
