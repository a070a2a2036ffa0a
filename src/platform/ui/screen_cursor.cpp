/*
 * Lays a single value over Qt's stack of override cursors by changing the top entry instead of
 * pushing another. The arrow empties the whole stack, including entries that other code pushed.
 */
#include "platform/ui/screen_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace bildax::ui {

void setScreenCursor(Qt::CursorShape shape) {
    if (shape == Qt::ArrowCursor) {
        while (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::restoreOverrideCursor();
        }
    } else if (QGuiApplication::overrideCursor() != nullptr) {
        // Pushing here would make the stack grow with each call.
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shape));
    }
}

Qt::CursorShape screenCursor() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c != nullptr ? c->shape() : Qt::ArrowCursor;
}

} // namespace bildax::ui
