// The button row that every parameter dialog has: "Ok" (the default
// button), "Hilfe" (opens the help file at the dialog's context) and
// "Abbruch". Escape means "Abbruch", not the close box.
#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QDialog;
class QKeyEvent;
class QPushButton;

namespace bildax::editing {

struct DialogButtons {
    QPushButton* ok = nullptr;      // BitBtn1
    QPushButton* hilfe = nullptr;   // BitBtn2
    QPushButton* abbruch = nullptr; // BitBtn3
};

// Adds the three buttons to the layout. "Ok" runs onOk and closes with the
// OK result, "Abbruch" runs onAbbruch (which sets the dialog's cancel value)
// and closes with the cancel result; "Hilfe" asks for the help context.
DialogButtons addDialogButtons(QDialog& dialog, QBoxLayout& layout, const QString& okHint,
                               int helpContext, std::function<void()> onOk,
                               std::function<void()> onAbbruch);

// For keyPressEvent: Escape clicks "Abbruch". True when the key was used.
bool escapeClicksAbbruch(QKeyEvent& event, const DialogButtons& buttons);

} // namespace bildax::editing
