#include "platform/ui/screen_cursor.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace bildax::ui {

namespace {

void applyCursor(Qt::CursorShape shape) {
    if (shape == Qt::ArrowCursor) {
        while (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::restoreOverrideCursor();
        }
    } else if (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shape));
    }
}

bool anyWindowOnScreen() {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isExposed()) {
            return true;
        }
    }
    return false;
}

// A cursor is seen only over the program's windows on screen, and the first
// use of a shape loads it from the cursor theme (the hourglass is an animated
// picture file: a millisecond and more). A shape set while no window is on
// screen, as by the work lock of the main window's first showing, which runs
// before the window is mapped, waits here for the first window to come on
// screen and is not loaded at all when the arrow returns first.
class Waiting : public QObject {
public:
    bool active() const { return active_; }
    Qt::CursorShape shape() const { return shape_; }

    void wait(Qt::CursorShape shape) {
        shape_ = shape;
        if (!active_) {
            active_ = true;
            QCoreApplication::instance()->installEventFilter(this);
        }
    }

    void stop() {
        if (active_) {
            active_ = false;
            if (QCoreApplication::instance() != nullptr) {
                QCoreApplication::instance()->removeEventFilter(this);
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            stop();
            applyCursor(shape_);
        }
        return false;
    }

private:
    bool active_ = false;
    Qt::CursorShape shape_ = Qt::ArrowCursor;
};

Waiting& waiting() {
    static auto* w = new Waiting; // lives as long as the application's events
    return *w;
}

} // namespace

void setScreenCursor(Qt::CursorShape shape) {
    waiting().stop();
    if (shape != Qt::ArrowCursor && QGuiApplication::overrideCursor() == nullptr &&
        !anyWindowOnScreen()) {
        waiting().wait(shape);
        return;
    }
    applyCursor(shape);
}

Qt::CursorShape screenCursor() {
    if (waiting().active()) {
        return waiting().shape();
    }
    const QCursor* c = QGuiApplication::overrideCursor();
    return c != nullptr ? c->shape() : Qt::ArrowCursor;
}

} // namespace bildax::ui
