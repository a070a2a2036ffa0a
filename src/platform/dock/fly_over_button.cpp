/*
 * Turns the mouse entering a tool button into a signal.
 */
#include "platform/dock/fly_over_button.h"

#include <QEvent>

namespace bildax::dock {

FlyOverButton::FlyOverButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setAttribute(Qt::WA_Hover);
}

bool FlyOverButton::event(QEvent* event) {
    if (event->type() == QEvent::Enter) {
        emit flyOver();
    }
    // Enter goes on to the base class too, which needs it for the auto-raise look.
    return QToolButton::event(event);
}

} // namespace bildax::dock
