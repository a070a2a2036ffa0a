/*
 * Ties the access gate to the main window: a show hook sets the gate up from the settings file,
 * and Zugangssperre lends it callbacks for asking, reporting and writing the status bar.
 */
#include "shell/access/zugang.h"

#include "platform/ui/interaction.h"
#include "shell/access/tpasswortabfrage.h"
#include "shell/main_window.h"

#include <QLabel>

namespace bildax::shell {

Zugang::Zugang(TSDIAppForm& form) : form_(form) {
    // The hook keeps this pointer, so the object must still exist when the window is first shown.
    form_.setShowHook(ShowStep::Zugang, [this] { einrichten(); });
}

void Zugang::einrichten() {
    if (gate_.setUp(form_.iniDatei())) {
        ui::interaction().message(&form_, QString::fromUtf8(kPasswortZerstoert));
    }
}

bool Zugang::Zugangssperre() {
    return gate_.Zugangssperre(
        [this] { return passwortAbfragen(form_); },
        [this](std::string_view message) {
            ui::interaction().message(&form_, QString::fromUtf8(message));
        },
        [this](std::string_view status) { form_.Statusbar->setText(QString::fromUtf8(status)); });
}

} // namespace bildax::shell
