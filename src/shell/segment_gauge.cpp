/*
 * Draws a percentage as whole segments: setValue() limits the value and schedules a repaint, and
 * paintEvent() fills as many segments as litSegments() reports.
 */
#include "shell/segment_gauge.h"

#include <QPainter>

#include <algorithm>

namespace bildax::shell {

// At least one segment, because painting divides by this number.
SegmentGauge::SegmentGauge(int segments, QWidget* parent)
    : QWidget(parent), segments_(std::max(1, segments)) {}

void SegmentGauge::setValue(int percent) {
    value_ = std::clamp(percent, 0, 100);
    update();
}

// Rounds to the nearest segment: of 20 segments, 12 percent lights 2 and 13 percent lights 3.
int SegmentGauge::litSegments() const { return (value_ * segments_ + 50) / 100; }

void SegmentGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const int gap = 1;
    const int inner = width() - 2;
    const int lit = litSegments();
    for (int i = 0; i < lit; ++i) {
        // Computing each edge from i spreads the rounding remainder: 3 segments over 100 pixels
        // start at 1, 34 and 67.
        const int left = 1 + i * inner / segments_;
        const int right = 1 + (i + 1) * inner / segments_ - gap;
        // QRect includes its corner points, hence right - 1; one column stays free between
        // neighbours.
        painter.fillRect(QRect(QPoint(left, 2), QPoint(right - 1, height() - 3)),
                         palette().color(QPalette::Highlight));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace bildax::shell
