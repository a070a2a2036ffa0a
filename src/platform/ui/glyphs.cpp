/*
 * Draws the button glyphs as vector shapes and hands them out as icons. glyphIcon wraps a
 * GlyphEngine in a QIcon; whether Qt then asks for a pixmap or has the engine paint directly, the
 * work ends in paint, which maps the 16 x 16 grid onto the target and calls draw. Shapes take
 * their pens and brushes from Brush, so one flag there turns a whole glyph grey. Finished pixmaps
 * are shared through Qt's application-wide pixmap cache.
 */
#include "platform/ui/glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bildax::ui {

namespace {

// Every glyph is drawn on a grid of 16 x 16 units, scaled to the icon's size.
constexpr qreal kGrid = 16.0;
// In grid units, like every width and coordinate below, so outlines grow with the icon.
constexpr qreal kOutline = 0.9;

const QColor kInk(48, 48, 48);
const QColor kPaper(250, 250, 250);
const QColor kBlue(58, 123, 213);
const QColor kLightBlue(190, 222, 255);
const QColor kRed(210, 60, 60);
const QColor kGreen(60, 180, 75);
const QColor kYellow(244, 201, 93);
const QColor kAmber(217, 165, 58);
const QColor kOrange(240, 160, 48);

// The colours of one painting: as they are, or grey for a disabled button.
class Brush {
public:
    Brush(QPainter& p, bool grey) : p_(p), grey_(grey) {}

    // Every colour has to pass through here before it reaches the painter, or it would stay
    // coloured on a disabled button. Alpha is kept, so translucent fills stay translucent in grey.
    // kRed (210, 60, 60) becomes the grey 111.
    QColor tone(const QColor& c) const {
        if (!grey_) {
            return c;
        }
        const int v = qGray(c.rgb());
        return {v, v, v, c.alpha()};
    }
    // Fills with `fill` and outlines in ink (no outline for a null colour).
    void use(const QColor& fill, const QColor& line = kInk, qreal width = kOutline) {
        // A default QColor, written {} by the callers, is invalid and switches off the fill or the
        // outline. Both brush and pen are set on each call, so nothing is left over from the shape
        // before.
        p_.setBrush(fill.isValid() ? QBrush(tone(fill)) : QBrush(Qt::NoBrush));
        p_.setPen(line.isValid()
                      ? QPen(tone(line), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                      : QPen(Qt::NoPen));
    }
    // A stroke of `colour` over a slightly wider one in ink, so that it shows
    // on light and on dark bars.
    void stroke(const QPainterPath& path, const QColor& colour, qreal width) {
        p_.setBrush(Qt::NoBrush);
        // The ink shows by kOutline on either side: a stroke 1.6 wide lies on one of 3.4. The pen
        // set last stays in the painter, and the brush stays empty, until the next use.
        p_.setPen(
            QPen(tone(kInk), width + 2 * kOutline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.drawPath(path);
        p_.setPen(QPen(tone(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.drawPath(path);
    }
    QPainter& painter() { return p_; }

private:
    QPainter& p_;
    bool grey_;
};

QPainterPath line(QPointF a, QPointF b) {
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

// Angles run anticlockwise from three o'clock, as in Qt's arcs; the sine is subtracted because y
// grows downwards.
QPointF onCircle(QPointF centre, qreal radius, qreal degrees) {
    const qreal a = degrees * std::numbers::pi / 180.0;
    return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

void page(Brush& b, const QRectF& r) {
    b.use(kPaper);
    b.painter().drawRect(r);
}

void magnifier(Brush& b, QPointF centre, qreal radius, qreal handle) {
    // -45 degrees is the lower right of the rim. For centre (6.5, 6.5) and radius 4.5 the handle
    // starts at about (9.7, 9.7). It is drawn before the lens, which then covers its inner end.
    const QPointF start = onCircle(centre, radius, -45);
    b.stroke(line(start, start + QPointF(handle, handle)), QColor(107, 74, 43), 2.0);
    b.use(kLightBlue, kInk, 1.3);
    b.painter().drawEllipse(centre, radius, radius);
}

// Later shapes cover earlier ones, so the order of the calls within a case is part of the picture.
// Polygons repeat their first point at the end.
void draw(Brush& b, Glyph glyph) {
    QPainter& p = b.painter();
    switch (glyph) {
    case Glyph::OpenFolder:
        b.use(kAmber);
        p.drawPolygon(QPolygonF(
            {{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13}, {1.5, 13}, {1.5, 3.5}}));
        b.use(kYellow);
        p.drawPolygon(QPolygonF({{4, 7.5}, {15.2, 7.5}, {13, 13}, {1.5, 13}, {4, 7.5}}));
        break;
    case Glyph::FileList:
        page(b, {3, 1.5, 10, 13});
        for (const qreal y : {4.5, 7.0, 9.5, 12.0}) {
            b.use({}, kBlue, 1.2);
            p.drawLine(QPointF(5, y), QPointF(11, y));
        }
        break;
    case Glyph::Clear:
        b.stroke(line({4, 4}, {12, 12}), kRed, 2.4);
        b.stroke(line({12, 4}, {4, 12}), kRed, 2.4);
        break;
    case Glyph::FindFiles:
        page(b, {2, 1.5, 8.5, 11});
        for (const qreal y : {4.0, 6.5}) {
            b.use({}, kBlue, 1.0);
            p.drawLine(QPointF(3.8, y), QPointF(8.6, y));
        }
        magnifier(b, {10, 10}, 2.8, 3.2);
        break;
    case Glyph::Info:
        b.use(kBlue);
        p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
        b.use(kPaper, {});
        p.drawEllipse(QPointF(8, 4.6), 1.2, 1.2);
        p.drawRoundedRect(QRectF(6.9, 6.8, 2.2, 6), 0.5, 0.5);
        break;
    case Glyph::Find:
        magnifier(b, {6.5, 6.5}, 4.5, 5.5);
        break;
    case Glyph::Play:
        b.use(kGreen);
        p.drawPolygon(QPolygonF({{4, 2.5}, {13.5, 8}, {4, 13.5}, {4, 2.5}}));
        break;
    case Glyph::Options: {
        // The x centre of the knob on each slider; the sliders lie at y = 3.5, 8 and 12.5.
        constexpr qreal knobs[] = {10, 5, 8};
        for (int i = 0; i < 3; ++i) {
            const qreal y = 3.5 + 4.5 * i;
            b.stroke(line({2, y}, {14, y}), QColor(200, 200, 200), 1.0);
            b.use(kOrange);
            p.drawRoundedRect(QRectF(knobs[i] - 1.5, y - 2, 3, 4), 0.8, 0.8);
        }
        break;
    }
    case Glyph::Help: {
        // Two circles in one path: under the path's default odd-even rule the inner one is a hole.
        QPainterPath ring;
        ring.addEllipse(QPointF(8, 8), 7, 7);
        ring.addEllipse(QPointF(8, 8), 3.4, 3.4);
        b.use(kPaper);
        p.drawPath(ring);
        b.use(kRed, {});
        for (int k = 0; k < 4; ++k) {
            QPainterPath slice(QPointF(8, 8));
            // Each slice is centred on a diagonal: the first runs from 22.5 to 67.5 degrees. Its
            // radius of 7.5 exceeds the ring's 7, so the intersection alone decides the edge.
            slice.arcTo(QRectF(0.5, 0.5, 15, 15), 22.5 + 90 * k, 45);
            slice.closeSubpath();
            p.drawPath(slice.intersected(ring));
        }
        // Outlines the ring again, because the red slices have covered parts of its first outline.
        b.use({});
        p.drawPath(ring);
        break;
    }
    case Glyph::Rotate: {
        QPainterPath arc;
        // Starts the path at the top of the circle, (8, 3), without a line leading there. The arc
        // then runs anticlockwise to three o'clock, and the arrowhead sits on its start, pointing
        // into the open quarter.
        arc.arcMoveTo(QRectF(3, 3, 10, 10), 90);
        arc.arcTo(QRectF(3, 3, 10, 10), 90, 270);
        b.stroke(arc, kBlue, 1.8);
        b.use(kBlue);
        p.drawPolygon(QPolygonF({{8, 0.6}, {11.6, 3}, {8, 5.4}, {8, 0.6}}));
        break;
    }
    case Glyph::Resize:
        b.use(QColor(232, 232, 232));
        p.drawRect(QRectF(1.5, 6, 8.5, 8.5));
        b.stroke(line({5, 11}, {12.5, 3.5}), kGreen, 1.6);
        b.use(kGreen);
        p.drawPolygon(QPolygonF({{14.8, 1.2}, {13.9, 6.6}, {9.4, 2.1}, {14.8, 1.2}}));
        break;
    case Glyph::Mirror:
        b.use(kBlue);
        p.drawPolygon(QPolygonF({{7, 2.5}, {7, 13.5}, {1.2, 13.5}, {7, 2.5}}));
        b.use(kPaper);
        p.drawPolygon(QPolygonF({{9, 2.5}, {9, 13.5}, {14.8, 13.5}, {9, 2.5}}));
        b.use({}, kInk, 0.8);
        // Brush::use makes solid pens only, so the dashed one is set directly and has to go
        // through tone itself.
        p.setPen(QPen(b.tone(kInk), 0.8, Qt::DashLine));
        p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
        break;
    case Glyph::Colours: {
        const QPointF centres[] = {{8, 5.3}, {5.4, 10}, {10.6, 10}};
        const QColor colours[] = {kRed, kGreen, kBlue};
        for (int i = 0; i < 3; ++i) {
            QColor c = colours[i];
            // Slightly translucent, so that the circles beneath show through where they overlap.
            c.setAlpha(220);
            b.use(c);
            p.drawEllipse(centres[i], 3.8, 3.8);
        }
        break;
    }
    case Glyph::Invert: {
        const QRectF disc(1.2, 1.2, 13.6, 13.6);
        b.use(kPaper, {});
        // drawPie counts in sixteenths of a degree, anticlockwise: from 90 over 180 degrees is the
        // left half. The halves have no outline, which would also draw a line down the middle.
        p.drawPie(disc, 90 * 16, 180 * 16);
        b.use(QColor(32, 32, 32), {});
        p.drawPie(disc, -90 * 16, 180 * 16);
        b.use({}, QColor(128, 128, 128), 1.0);
        p.drawEllipse(disc);
        break;
    }
    case Glyph::Brightness:
        for (int k = 0; k < 8; ++k) {
            const qreal a = 45.0 * k;
            b.stroke(line(onCircle({8, 8}, 5, a), onCircle({8, 8}, 6.8, a)), kOrange, 1.2);
        }
        b.use(QColor(255, 210, 60));
        p.drawEllipse(QPointF(8, 8), 3.4, 3.4);
        break;
    case Glyph::Filter:
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                b.use(row == 1 && col == 1 ? kBlue : kLightBlue);
                // Cells start at 1.3, 6 and 10.7; the gap of 0.9 equals the outline width, so
                // neighbouring outlines just meet.
                p.drawRect(QRectF(1.3 + 4.7 * col, 1.3 + 4.7 * row, 3.8, 3.8));
            }
        }
        break;
    case Glyph::MoreRight:
    case Glyph::MoreDown:
        for (const qreal x : {3.5, 8.5}) {
            QPainterPath chevron({x, 3.5});
            chevron.lineTo(x + 4.5, 8);
            chevron.lineTo(x, 12.5);
            if (glyph == Glyph::MoreDown) {
                // Swaps x and y: the right-hand tip (13, 8) becomes (8, 13), pointing down.
                chevron = QTransform(0, 1, 1, 0, 0, 0).map(chevron); // mirrored at the diagonal
            }
            b.stroke(chevron, kPaper, 1.6);
        }
        break;
    }
}

class GlyphEngine final : public QIconEngine {
public:
    explicit GlyphEngine(Glyph glyph) : glyph_(glyph) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // The largest centred square is used, so the glyph is never stretched: a 32 x 24 rectangle
        // gives side 24, an x offset of 4 and a scale of 1.5.
        const qreal side = std::min(rect.width(), rect.height());
        if (side <= 0) {
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2.0,
                           rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / kGrid, side / kGrid);
        const bool disabled = mode == QIcon::Disabled;
        if (disabled) {
            // Multiplied rather than set, so that an opacity the caller has already chosen still
            // counts.
            painter->setOpacity(painter->opacity() * 0.45);
        }
        Brush brush(*painter, disabled);
        draw(brush, glyph_);
        painter->restore();
    }

    // In device pixels: QIcon asks for the size times the device pixel ratio.
    // Kept once drawn: the bars repaint their buttons whenever the work lock
    // disables and enables them.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The key must name everything that changes the picture. paint tells only disabled from
        // the other modes and ignores the state, so those others share one entry; a new dependency
        // in paint needs a new part here.
        const QString key = QStringLiteral("BildaxGlyph-%1-%2x%3-%4")
                                .arg(static_cast<int>(glyph_))
                                .arg(size.width())
                                .arg(size.height())
                                .arg(mode == QIcon::Disabled ? 1 : 0);
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap)) {
            return pixmap;
        }
        pixmap = QPixmap(size);
        // A new pixmap's contents are undefined, and the glyph leaves parts of it untouched.
        pixmap.fill(Qt::transparent);
        {
            // The block ends the painter before the pixmap is cached and returned.
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

    // Any size can be drawn, so the one asked for is granted unchanged.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QIconEngine* clone() const override { return new GlyphEngine(glyph_); }

    QString key() const override { return QStringLiteral("BildaxGlyph"); }

private:
    Glyph glyph_;
};

} // namespace

// The QIcon takes ownership of the engine and deletes it.
QIcon glyphIcon(Glyph glyph) { return QIcon(new GlyphEngine(glyph)); }

} // namespace bildax::ui
