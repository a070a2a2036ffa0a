// The file search dialog: finds files by a start folder and a mask through
// all subfolders, lists their full names and hands the picked one back
// through SelectedFile. Folder, mask and the last result stay from one
// showing to the next.
#pragma once

#include "platform/ui/program_dialog.h"

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::filetools {

class NameEdit;

class TForm1 : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 1330;
    static constexpr const char* kNichtsGefunden = "No files matching the mask were found!";

    explicit TForm1(shell::TSDIAppForm& form);

    QLabel* Label1 = nullptr; // "Pfad"
    NameEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr; // "&Filtermaske"
    QLineEdit* Edit2 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;          // "Ok"
    QPushButton* Button1 = nullptr;          // "Suche"
    QPushButton* rsFlyOverButton1 = nullptr; // "Hilfe"
    QPushButton* BitBtn3 = nullptr;          // "Abbruch"

    // The found names as the file system gives them, one per line of ListBox1.
    const std::vector<std::string>& gefunden() const { return gefunden_; }

    void Button1Click();

private:
    void BitBtn1Click();
    void BitBtn3Click();

    std::vector<std::string> gefunden_;
};

} // namespace bildax::filetools
