// Tfarboptimierung: picks the level of the reduction to 256 colours.
#pragma once

#include "platform/ui/program_dialog.h"

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::ui {
class RadioGroup;
} // namespace bildax::ui

namespace bildax::editing {

using ui::RadioGroup;

class Tfarboptimierung : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1060;

    explicit Tfarboptimierung(shell::TSDIAppForm& form);

    // -1: cancelled; else the chosen row of the level table (0..6).
    int ditherStufe = 0;

    RadioGroup* RadioGroup1 = nullptr;
    ui::ButtonRow buttons;

    // Every close but "Abbruch" ("Ok", the close box) takes the selected item.
    void done(int result) override;

protected:
    void onShow() override { FormShow(); }

private:
    void FormShow();
    void BitBtn3Click();

    bool abgebrochen_ = false;
};

} // namespace bildax::editing
