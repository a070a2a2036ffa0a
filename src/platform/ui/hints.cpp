/*
 * Splits a hint at its bar and sets the halves as tooltip and status tip of a widget or an action.
 */
#include "platform/ui/hints.h"

#include <QAction>
#include <QWidget>

namespace bildax::ui {

HintParts splitHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        return {hint, hint};
    }
    // Only the first bar separates: "a|b|c" gives "a" and "b|c".
    return {hint.left(bar), hint.mid(bar + 1)};
}

void setHint(QWidget& widget, const QString& hint) {
    const HintParts parts = splitHint(hint);
    widget.setToolTip(parts.shortPart);
    widget.setStatusTip(parts.longPart);
}

void setHint(QAction& action, const QString& hint) {
    const HintParts parts = splitHint(hint);
    action.setToolTip(parts.shortPart);
    action.setStatusTip(parts.longPart);
}

} // namespace bildax::ui
