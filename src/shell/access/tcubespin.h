// The spinning cube beside the password prompt's text: a wire cube that turns
// continuously about two axes. Decorative; it runs only while it is visible.
#pragma once

#include <QTimer>
#include <QWidget>

namespace bildax::shell {

class TCubeSpin : public QWidget {
    Q_OBJECT
public:
    explicit TCubeSpin(QWidget* parent = nullptr);

    // Turn about the horizontal and the vertical axis, in degrees (0 to 360).
    double angleX() const { return angleX_; }
    double angleY() const { return angleY_; }
    bool isSpinning() const { return timer_.isActive(); }

    // One frame of the animation: both angles advance and the cube repaints.
    void step();

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    double angleX_ = 20.0;
    double angleY_ = 30.0;
};

} // namespace bildax::shell
