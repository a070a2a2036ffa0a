/*
 * Builds the button row and ties it to its dialog. A click on "Ok" or "Abbruch" first runs the
 * caller's function and then closes the dialog, so the values are set before the dialog's result
 * is out. Escape goes through the click of "Abbruch" and so takes the same path.
 */
#include "editing/dialogs/dialog_buttons.h"

#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"

#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace bildax::editing {

DialogButtons addDialogButtons(QDialog& dialog, QBoxLayout& layout, const QString& okHint,
                               int helpContext, std::function<void()> onOk,
                               std::function<void()> onAbbruch) {
    DialogButtons b;
    b.ok = new QPushButton(QStringLiteral("Ok"), &dialog);
    b.ok->setObjectName(QStringLiteral("BitBtn1"));
    b.ok->setDefault(true);
    ui::setHint(*b.ok, okHint);
    b.hilfe = new QPushButton(QStringLiteral("Hilfe"), &dialog);
    b.hilfe->setObjectName(QStringLiteral("BitBtn2"));
    // Push buttons in a QDialog are auto-default, and a focused one would take Enter away from
    // "Ok".
    b.hilfe->setAutoDefault(false);
    b.abbruch = new QPushButton(QStringLiteral("Abbruch"), &dialog);
    b.abbruch->setObjectName(QStringLiteral("BitBtn3"));
    b.abbruch->setAutoDefault(false);
    layout.addWidget(b.ok);
    layout.addWidget(b.hilfe);
    layout.addWidget(b.abbruch);
    QObject::connect(b.ok, &QPushButton::clicked, &dialog, [&dialog, onOk = std::move(onOk)] {
        // Calling an empty std::function throws, so a dialog may pass {} for a step it does not
        // need.
        if (onOk) {
            onOk();
        }
        dialog.accept();
    });
    QObject::connect(b.abbruch, &QPushButton::clicked, &dialog,
                     [&dialog, onAbbruch = std::move(onAbbruch)] {
                         if (onAbbruch) {
                             onAbbruch();
                         }
                         dialog.reject();
                     });
    QObject::connect(b.hilfe, &QPushButton::clicked, &dialog, [&dialog, helpContext] {
        ui::interaction().help(&dialog, QString::fromLatin1(ui::kHelpFile),
                               ui::HelpCommand::Context, helpContext);
    });
    return b;
}

bool escapeClicksAbbruch(QKeyEvent& event, const DialogButtons& buttons) {
    // Escape with a modifier is left to the caller.
    if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) {
        // click() does nothing on a disabled button, yet the key still counts as used.
        buttons.abbruch->click();
        return true;
    }
    return false;
}

} // namespace bildax::editing
