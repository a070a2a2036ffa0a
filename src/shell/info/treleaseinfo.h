// Help menu "Release...": the version, release, date and time lines.
#pragma once

#include "platform/ui/program_dialog.h"

class QLabel;
class QPushButton;

namespace bildax::shell {

class TSDIAppForm;

class Treleaseinfo : public ui::ProgramDialog {
    Q_OBJECT
public:
    explicit Treleaseinfo(TSDIAppForm& form);

    // Top to bottom: "BILDAX 1.2d", the release, date and time lines.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "OK"

protected:
    void onShow() override; // FormShow
};

} // namespace bildax::shell
