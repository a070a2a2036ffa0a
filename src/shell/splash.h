// The splash window TIntro shown while the program starts, with its
// start-up progress gauge.
#pragma once

#include <QWidget>

class QFrame;

namespace bildax::fx {
class FxImage;
} // namespace bildax::fx

namespace bildax::shell {

class SegmentGauge;

class TIntro : public QWidget {
    Q_OBJECT
public:
    explicit TIntro(QWidget* parent = nullptr);

    // Shows the window in front of all others and paints it at once.
    void present();
    // Sets the gauge (percent) and paints it at once.
    void setProgress(int percent);

    QFrame* splashpanel;
    fx::FxImage* Image1;
    SegmentGauge* splashgauge;
};

} // namespace bildax::shell
