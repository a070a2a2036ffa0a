/*
 * Paints five pictures with QPainter, each on its own white square of kSize pixels, and returns
 * them by value. No state is kept between calls. Shapes drawn later cover earlier ones, so the
 * order of the drawing steps is part of each picture. Most coordinates are fixed numbers chosen
 * for a side of 200, so changing kSize alone would not scale the drawings.
 */
#include "shell/info/maker_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace bildax::shell {

namespace {

constexpr int kSize = 200;

// A white picture of kSize x kSize to draw on.
QImage canvas() {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void prepare(QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }

} // namespace

QImage aboutPicture() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    const QRectF frame(20, 30, 160, 130);
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0, QColor(90, 150, 230));
    sky.setColorAt(1, QColor(200, 225, 250));
    p.fillRect(frame, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(140, 65), 16, 16);
    // y grows downwards, so the peaks are the small values, 80 and 95. The outline starts at the
    // lower left corner, follows the ridge and closes along the bottom edge. At x = 140 the ridge
    // lies at 102, below the sun, which ends at 81.
    QPainterPath hills;
    hills.moveTo(frame.left(), frame.bottom());
    hills.lineTo(frame.left(), 125);
    hills.lineTo(70, 80);
    hills.lineTo(105, 115);
    hills.lineTo(130, 95);
    hills.lineTo(frame.right(), 130);
    hills.lineTo(frame.right(), frame.bottom());
    hills.closeSubpath();
    p.setBrush(QColor(60, 140, 70));
    p.drawPath(hills);
    // Without this the rectangle would be filled and hide the landscape. The frame comes last and
    // its 8 pixel pen is centred on the edge, so it covers the borders of sky and hills.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 60, 30), 8));
    p.drawRect(frame);
    return image;
}

QImage vereinigungPicture() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    const QPointF centre(kSize / 2.0, kSize / 2.0);
    // The colour list has one entry per person, so both must change together.
    const int people = 6;
    const QColor colours[people] = {QColor(220, 60, 60),  QColor(240, 160, 30),
                                    QColor(60, 160, 80),  QColor(40, 120, 210),
                                    QColor(130, 70, 190), QColor(30, 170, 170)};
    // Arms first: a ring joining every neighbour.
    p.setPen(QPen(QColor(120, 120, 120), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 55, 55);
    for (int i = 0; i < people; ++i) {
        // Subtracting a quarter turn puts the first person at the top; the others follow clockwise
        // in steps of 60 degrees. For i = 0 the body is centred at (100, 45) and the head at (100,
        // 18). The centres are 27 apart and the radii add up to 28, so head and body just touch.
        const double angle = 2 * std::numbers::pi * i / people - std::numbers::pi / 2;
        const QPointF body = centre + QPointF(std::cos(angle), std::sin(angle)) * 55;
        const QPointF head = centre + QPointF(std::cos(angle), std::sin(angle)) * 82;
        p.setPen(Qt::NoPen);
        p.setBrush(colours[i]);
        p.drawEllipse(body, 17, 17);
        p.drawEllipse(head, 11, 11);
    }
    return image;
}

QImage forumPicture() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    const auto bubble = [&p](const QRectF& r, const QColor& fill, bool tailLeft) {
        QPainterPath path;
        path.addRoundedRect(r, 18, 18);
        QPainterPath tail;
        const double x = tailLeft ? r.left() + 30 : r.right() - 30;
        // The tail starts 2 pixels inside the bubble so that the two shapes overlap; united then
        // gives a single outline with no line across the joint. For the first bubble the base runs
        // from x = 35 to 57 and the tip is at (23, 126).
        tail.moveTo(x - 10, r.bottom() - 2);
        tail.lineTo(x + (tailLeft ? -22 : 22), r.bottom() + 26);
        tail.lineTo(x + 12, r.bottom() - 2);
        tail.closeSubpath();
        path = path.united(tail);
        p.setPen(QPen(fill.darker(150), 3));
        p.setBrush(fill);
        p.drawPath(path);
        p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
        // Each text line ends 14 pixels before the one above. In the first bubble the right ends
        // are 117, 103 and 89.
        for (int line = 0; line < 3; ++line) {
            const double y = r.top() + 20 + line * 16;
            p.drawLine(QPointF(r.left() + 18, y), QPointF(r.right() - 18 - line * 14, y));
        }
    };
    bubble(QRectF(15, 20, 120, 80), QColor(60, 130, 220), true);
    bubble(QRectF(65, 100, 120, 66), QColor(240, 150, 40), false);
    return image;
}

QImage webPicture() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    const QPointF centre(kSize / 2.0, kSize / 2.0);
    const double r = 80;
    // The light centre sits up and to the left of the middle, which makes the disc look round.
    QRadialGradient sea(centre - QPointF(25, 25), 2 * r);
    sea.setColorAt(0, QColor(150, 200, 250));
    sea.setColorAt(1, QColor(20, 80, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 240, 255), 2));
    // Each pass draws two meridians, one of half-width w and one of r - w. For m = 1 these are
    // about 73.9 and 6.1, for m = 2 about 56.6 and 23.4.
    for (int m = 1; m < 4; ++m) {
        const double w = r * std::cos(m * std::numbers::pi / 8);
        p.drawEllipse(centre, r - w, r);
        p.drawEllipse(centre, w, r);
    }
    p.drawLine(QPointF(centre.x(), centre.y() - r), QPointF(centre.x(), centre.y() + r));
    for (int k = -2; k <= 2; ++k) {
        const double y = centre.y() + k * r / 3;
        // Half the chord at this height, so each parallel ends on the rim. For k = 2 the offset is
        // 53.3 and the half-length about 59.6. Beyond k = 3 the root would be negative.
        const double half = std::sqrt(r * r - (y - centre.y()) * (y - centre.y()));
        p.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
    }
    // Drawn last, so that the rim covers the ends of the net lines.
    p.setPen(QPen(QColor(20, 60, 130), 3));
    p.drawEllipse(centre, r, r);
    return image;
}

QImage fingerprintPicture() {
    QImage image = canvas();
    QPainter p(&image);
    prepare(p);
    const QPointF centre(kSize / 2.0, kSize / 2.0);
    p.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < 11; ++ring) {
        const double rx = 9 + ring * 6.8;
        const double ry = 12 + ring * 7.8;
        // Each whorl has a gap that turns a little from ring to ring.
        const int gapStart = (40 + ring * 37) % 360;
        p.setPen(QPen(QColor(60, 50, 90), 3.2, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree, hence the factor 16. Ring 0 starts at 65
        // degrees and spans 335, leaving a gap from 40 to 65. The gap widths repeat as 25, 35 and
        // 45 degrees. The outermost ring has radii 77 and 90 and still fits the picture.
        p.drawArc(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), (gapStart + 25) * 16,
                  (360 - 25 - ring % 3 * 10) * 16);
    }
    return image;
}

} // namespace bildax::shell
