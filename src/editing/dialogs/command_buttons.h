// The button row of the colour, border and filter dialogs: "Ok" with the
// command's hint, "Hilfe" as a hover button (rsFlyOverButton1) and
// "Abbruch" ("Beenden"), at the dialog's help context.
#pragma once

#include "platform/ui/program_dialog.h"

namespace bildax::editing {

inline ui::ButtonRowSpec commandButtons(const QString& okHint, int helpContext) {
    ui::ButtonRowSpec spec;
    spec.ok.hint = okHint;
    spec.hilfe = ui::RowButton{QStringLiteral("Hilfe"), QStringLiteral("rsFlyOverButton1"),
                               QStringLiteral("Hilfe")};
    spec.abbruch.hint = QStringLiteral("Beenden");
    spec.helpContext = helpContext;
    return spec;
}

} // namespace bildax::editing
