// Help menu "&Tips und Tricks...": one tip of the tips file at a time, with
// buttons to the tips before and after it. The index of the tip shown is
// kept from one showing to the next and written to the settings when the
// dialog closes.
#pragma once

#include "platform/ui/program_dialog.h"

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bildax::shell {

class TSDIAppForm;

class Ttiptrick : public ui::ProgramDialog {
    Q_OBJECT
public:
    explicit Ttiptrick(TSDIAppForm& form);

    // The index of the tip shown (0 when the program starts).
    int tipNummer() const { return tipNummer_; }

    QLabel* Label1 = nullptr; // "Wussten Sie schon ?"
    QPlainTextEdit* tiptext = nullptr;
    QPushButton* OKButton = nullptr; // "&OK"
    QPushButton* vorher = nullptr;   // "&Vorheriger"
    QPushButton* weiter = nullptr;   // "&Weitere"

    void done(int result) override; // FormClose, however the dialog closes

protected:
    void onShow() override; // FormShow

private:
    void vorherClick();
    void weiterClick();
    void zeigeTip();
    void setzeKnoepfe();

    TSDIAppForm& form_;
    int tipNummer_ = 0;
    std::vector<std::string> tipListe_;
};

} // namespace bildax::shell
