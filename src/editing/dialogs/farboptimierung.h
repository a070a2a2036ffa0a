// Tfarboptimierung: picks the level of the reduction to 256 colours.
#pragma once

#include "editing/dialogs/dialog_buttons.h"

#include <QDialog>

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::ui {
class RadioGroup;
} // namespace bildax::ui

namespace bildax::editing {

using ui::RadioGroup;

class Tfarboptimierung : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1060;

    explicit Tfarboptimierung(shell::TSDIAppForm& form);

    // -1: cancelled; else the chosen row of the level table (0..6).
    int ditherStufe = 0;

    RadioGroup* RadioGroup1 = nullptr;
    DialogButtons buttons;

    // Every close but "Abbruch" ("Ok", the close box) takes the selected item.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void BitBtn3Click();

    bool abgebrochen_ = false;
};

} // namespace bildax::editing
