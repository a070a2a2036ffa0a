// The history dialog: lists every file opened so far, the newest selected,
// and hands the chosen one back through SelectedFile.
#pragma once

#include "platform/ui/program_dialog.h"

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace bildax::shell {

class TSDIAppForm;

class TFileliste : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 230;

    explicit TFileliste(TSDIAppForm& form);

    QListWidget* listold = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Ok"
    QPushButton* BitBtn3 = nullptr; // "Hilfe"
    QPushButton* BitBtn2 = nullptr; // "&Abbruch"

protected:
    void onShow() override; // FormShow

private:
    void listoldDblClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void uebernehmen();

    TSDIAppForm& form_;
    // The history as it was when the dialog was shown.
    std::vector<std::string> eintraege_;
};

} // namespace bildax::shell
