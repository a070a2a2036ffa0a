/*
 * Animates a wire cube from two angles. While the widget is visible a timer calls step(), which
 * advances the angles and requests a repaint; paintEvent then computes all corners afresh from the
 * angles, so no rounding error builds up in the shape. Hiding stops the timer but keeps the
 * angles, and the next showing goes on from there.
 */
#include "shell/access/tcubespin.h"

#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>

namespace bildax::shell {

namespace {

constexpr auto kFrame = std::chrono::milliseconds(40);
// Degrees per frame about each axis; different, so the cube tumbles.
constexpr double kStepX = 3.0;
// One turn takes 360 / 3 = 120 frames about x and 360 / 5 = 72 about y, so the motion repeats
// after 360 frames, 14.4 seconds at 40 ms each.
constexpr double kStepY = 5.0;
constexpr int kSide = 64;

struct Vec3 {
    double x, y, z;
};

// Corners 0 to 3 form the face at z = -1, 4 to 7 the one at z = 1, in the same order; kEdges
// depends on these positions.
constexpr std::array<Vec3, 8> kCorners = {{{-1, -1, -1},
                                           {1, -1, -1},
                                           {1, 1, -1},
                                           {-1, 1, -1},
                                           {-1, -1, 1},
                                           {1, -1, 1},
                                           {1, 1, 1},
                                           {-1, 1, 1}}};

// Four edges around each face, then four joining corner i to corner i + 4.
constexpr std::array<std::pair<int, int>, 12> kEdges = {{{0, 1},
                                                         {1, 2},
                                                         {2, 3},
                                                         {3, 0},
                                                         {4, 5},
                                                         {5, 6},
                                                         {6, 7},
                                                         {7, 4},
                                                         {0, 4},
                                                         {1, 5},
                                                         {2, 6},
                                                         {3, 7}}};

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Wraps at a full turn: 358 + 5 gives 3.
double advance(double angle, double by) { return std::fmod(angle + by, 360.0); }

} // namespace

TCubeSpin::TCubeSpin(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CubeSpin1"));
    timer_.setInterval(kFrame);
    connect(&timer_, &QTimer::timeout, this, &TCubeSpin::step);
}

QSize TCubeSpin::sizeHint() const { return {kSide, kSide}; }

void TCubeSpin::step() {
    angleX_ = advance(angleX_, kStepX);
    angleY_ = advance(angleY_, kStepY);
    update();
}

void TCubeSpin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_.start();
}

void TCubeSpin::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

void TCubeSpin::paintEvent(QPaintEvent*) {
    const double ax = radians(angleX_);
    const double ay = radians(angleY_);
    // A corner lies at most 1.73 from the centre and is projected to at most about 1.48, so a
    // third of the shorter side keeps it just inside the widget: 64 / 3 * 1.48 is about 31.5 of 32
    // pixels.
    const double scale = std::min(width(), height()) / 3.0;
    const QPointF centre(width() / 2.0, height() / 2.0);
    std::array<QPointF, 8> points;
    for (std::size_t i = 0; i < kCorners.size(); ++i) {
        const Vec3& c = kCorners[i];
        // About the x axis, then about the y axis, then a slight perspective.
        const double y1 = c.y * std::cos(ax) - c.z * std::sin(ax);
        const double z1 = c.y * std::sin(ax) + c.z * std::cos(ax);
        const double x2 = c.x * std::cos(ay) + z1 * std::sin(ay);
        const double z2 = -c.x * std::sin(ay) + z1 * std::cos(ay);
        // A smaller z2 is nearer and drawn larger: -1 gives factor 1, 1 gives 0.67. As z2 stays
        // above -1.74, the divisor cannot reach zero.
        const double depth = 4.0 / (5.0 + z2);
        points[i] = centre + QPointF(x2 * depth, y1 * depth) * scale;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The palette's text colour keeps the cube visible in light and dark schemes.
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
    for (const auto& [from, to] : kEdges) {
        painter.drawLine(points[static_cast<std::size_t>(from)],
                         points[static_cast<std::size_t>(to)]);
    }
}

} // namespace bildax::shell
