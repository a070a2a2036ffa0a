// Hints of controls: "short|long", the short part shown as tooltip, the long
// part as status text (in the main window's status panel). A hint without "|"
// is both.
#pragma once

#include <QString>

class QAction;
class QWidget;

namespace bildax::ui {

struct HintParts {
    QString shortPart;
    QString longPart;
};
HintParts splitHint(const QString& hint);

void setHint(QWidget& widget, const QString& hint);
void setHint(QAction& action, const QString& hint);

} // namespace bildax::ui
