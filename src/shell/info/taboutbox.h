// Help menu "&Info...": the program's name, version, authorship and credits
// with its picture.
#pragma once

#include "platform/ui/program_dialog.h"

class QLabel;
class QPushButton;

namespace bildax::shell {

class TSDIAppForm;

class TAboutBox : public ui::ProgramDialog {
    Q_OBJECT
public:
    explicit TAboutBox(TSDIAppForm& form);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr; // "BILDAX" in large letters
    QLabel* Version = nullptr;     // "Version 1.2"
    QLabel* Copyright = nullptr;   // authorship
    QLabel* Comments = nullptr;    // credits
    QPushButton* OKButton = nullptr;
};

} // namespace bildax::shell
