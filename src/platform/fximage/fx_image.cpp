#include "platform/fximage/fx_image.h"

#include "platform/fximage/effects.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace bildax::fx {

namespace {

FxImage::Clock steadyClock() {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

constexpr int kFrameIntervalMs = 15;
// Rows of a transition frame made and painted at a time.
constexpr int kBandRows = 64;

} // namespace

FxImage::FxImage(QWidget* parent) : QWidget(parent), clock_(steadyClock()) {
    timer_.setInterval(kFrameIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &FxImage::tick);
}

void FxImage::setClock(Clock clock) { clock_ = std::move(clock); }

void FxImage::setPicture(const Picture& picture) {
    const int effect = normalisedEffect(effect_);
    if (picture.isNull() || effect == 0 || durationMs_ <= 0) {
        from_ = Picture();
        to_ = picture;
        animating_ = false;
        timer_.stop();
    } else {
        from_ = frameNow();
        to_ = picture;
        runningEffect_ = effect;
        startMs_ = clock_();
        animating_ = true;
        timer_.start();
    }
    update();
}

double FxImage::progress() const {
    if (!animating_) {
        return 1.0;
    }
    // The cast keeps the fraction: 125 ms into 500 gives 0.25, not 0.
    const double p = static_cast<double>(clock_() - startMs_) / durationMs_;
    return std::clamp(p, 0.0, 1.0);
}

Picture FxImage::frameNow() const {
    if (!animating_ || to_.isNull() || progress() >= 1.0) {
        return to_;
    }
    return effectFrame(runningEffect_, from_, to_, progress());
}

QImage FxImage::currentFrame() const { return frameNow().upright(); }

void FxImage::tick() {
    if (progress() >= 1.0) {
        animating_ = false;
        from_ = Picture();
        timer_.stop();
    }
    update();
}

QSize FxImage::sizeHint() const { return to_.isNull() ? QSize(0, 0) : to_.size(); }

void FxImage::paintEvent(QPaintEvent* event) {
    if (to_.isNull()) {
        return;
    }
    // Only the exposed part is made, turned round and converted, so a large
    // picture kept in a compact format or as a DIB's rows costs what its
    // visible part costs.
    const double p = progress();
    const bool animating = animating_ && p < 1.0;
    QPainter painter(this);
    for (const QRect& exposed : event->region()) {
        const QRect area = exposed & to_.rect();
        if (area.isEmpty()) {
            continue;
        }
        if (!animating && to_.order() == RowOrder::TopDown) {
            painter.drawImage(area.topLeft(), to_.rows(), area);
            continue;
        }
        // Effect 0 makes the bands of the picture itself.
        effectFrameBands(
            animating ? runningEffect_ : 0, from_, to_, p, area, kBandRows,
            [&painter](QPoint corner, const QImage& band) { painter.drawImage(corner, band); });
    }
}

} // namespace bildax::fx
