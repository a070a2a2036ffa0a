// The password prompt: asks for the access password and for a container's
// password. What was typed is handed over through passwortEingabe.
#pragma once

#include "platform/ui/program_dialog.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bildax::shell {

class TCubeSpin;
class TSDIAppForm;

// What was typed in the prompt last (UTF-8); empty when it was cancelled or
// nothing was typed. Whoever reads it takes it with nimm_passwortEingabe.
inline std::string passwortEingabe;

class TPasswortabfrage : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLaenge = 100;

    explicit TPasswortabfrage(TSDIAppForm& form);

    QLabel* Label1 = nullptr;
    QLineEdit* passwort = nullptr;
    TCubeSpin* CubeSpin1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Ok"
    QPushButton* BitBtn3 = nullptr; // "Abbruch"

protected:
    void onShow() override; // FormShow
    void hideEvent(QHideEvent* event) override;

private:
    void BitBtn1Click();
    void BitBtn3Click();
};

// Overwrites the text's bytes before emptying it.
void wipe(std::string& secret);

// The typed text out of passwortEingabe, which is wiped.
std::string nimm_passwortEingabe();

// Shows the form's TPasswortabfrage modally and returns what was typed
// (empty: cancelled). Neither passwortEingabe nor the field keeps it; the
// caller wipes the result after use.
std::string passwortAbfragen(TSDIAppForm& form);

} // namespace bildax::shell
