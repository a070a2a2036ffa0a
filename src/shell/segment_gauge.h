// Progress gauge drawn as a row of separate segments, showing percent.
#pragma once

#include <QWidget>

namespace bildax::shell {

class SegmentGauge : public QWidget {
    Q_OBJECT
public:
    explicit SegmentGauge(int segments, QWidget* parent = nullptr);

    int value() const { return value_; } // 0 to 100
    void setValue(int percent);
    int segments() const { return segments_; }
    // Segments lit at the current value.
    int litSegments() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int segments_;
    int value_ = 0;
};

} // namespace bildax::shell
