// The picture control: shows one picture and plays a transition effect from
// the picture it showed before to each new one. The frames come from
// effectFrame(); the control only times them, so with its clock replaced a
// test sees every frame without waiting. It keeps the picture as it is given
// (any format, either row order, shared, never converted or turned round
// whole) and paints only the exposed part of it or of the frame, a band of
// rows at a time, so a picture larger than the window costs what its visible
// part costs.
#pragma once

#include "platform/fximage/picture.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace bildax::fx {

class FxImage : public QWidget {
    Q_OBJECT
public:
    // Milliseconds from any fixed start, never going back.
    using Clock = std::function<qint64()>;

    explicit FxImage(QWidget* parent = nullptr);

    // Effect number for the next picture; values above 41 count as 41.
    int Effect() const { return effect_; }
    void setEffect(int effect) { effect_ = effect; }

    // Length of one transition (500 ms unless set).
    int duration() const { return durationMs_; }
    void setDuration(int milliseconds) { durationMs_ = milliseconds; }
    void setClock(Clock clock);

    // The new picture; the transition starts from what is shown now. A null
    // picture empties the control at once.
    void setPicture(const Picture& picture);
    void clear() { setPicture(Picture()); }
    // The picture last set (null when empty), as it is kept: shared, in its
    // own row order.
    const Picture& keptPicture() const { return to_; }
    // The same picture top row first: shared when it was set top-down, else
    // a copy of the whole.
    QImage picture() const { return to_.upright(); }

    // What the control shows at this moment, top row first.
    QImage currentFrame() const;
    bool isAnimating() const { return animating_ && progress() < 1.0; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double progress() const;
    // What currentFrame shows, without turning a bottom-up picture round.
    Picture frameNow() const;
    void tick();

    int effect_ = 0;
    int durationMs_ = 500;
    Clock clock_;
    QTimer timer_;
    Picture from_;
    Picture to_;
    qint64 startMs_ = 0;
    int runningEffect_ = 0;
    bool animating_ = false;
};

} // namespace bildax::fx
