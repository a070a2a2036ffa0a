// File menu "&Information...": width, height and bit depth of the shown
// picture.
#pragma once

#include "platform/ui/program_dialog.h"

class QLabel;
class QPushButton;

namespace bildax::shell {

class TSDIAppForm;

class Timageinfo : public ui::ProgramDialog {
    Q_OBJECT
public:
    explicit Timageinfo(TSDIAppForm& form);

    QLabel* breite = nullptr; // the values, right-aligned beside their labels
    QLabel* hoehe = nullptr;
    QLabel* bittiefe = nullptr;
    QPushButton* OKButton = nullptr; // "&OK"

protected:
    void onShow() override; // FormShow

private:
    TSDIAppForm& form_;
};

} // namespace bildax::shell
