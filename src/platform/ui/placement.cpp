/*
 * Centres a window by its whole frame.
 */
#include "platform/ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace bildax::ui {

void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    // move() places the frame's corner, not the client area's, so the title bar counts in the
    // centring.
    window.move(frame.topLeft());
}

} // namespace bildax::ui
