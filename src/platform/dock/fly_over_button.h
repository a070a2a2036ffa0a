// Flat tool-bar button that lights up under the mouse and reports the mouse
// coming over it (flyOver), also while it is disabled.
#pragma once

#include <QToolButton>

namespace bildax::dock {

class FlyOverButton : public QToolButton {
    Q_OBJECT
public:
    explicit FlyOverButton(QWidget* parent = nullptr);

signals:
    void flyOver();

protected:
    bool event(QEvent* event) override;
};

} // namespace bildax::dock
