// Tneuegroesse: the new size of the picture, from a preset or typed, with
// the picture's aspect ratio kept on request.
#pragma once

#include "platform/ui/program_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::ui {
class RadioGroup;
} // namespace bildax::ui

namespace bildax::editing {

using ui::RadioGroup;
class SpinEdit;

class Tneuegroesse : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 990;
    // The item "frei": the size from the two spin edits.
    static constexpr int kFrei = 5;

    explicit Tneuegroesse(shell::TSDIAppForm& form);

    // The new size; neuebreite 0 means cancelled (the command resizes only
    // when it is greater than 0).
    int neuebreite = 0;
    int neuehoehe = 0;
    // Width divided by height of the shown picture, taken at each showing.
    double seitenVerhaeltnis = 1.0;

    RadioGroup* newsize = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr; // "Breite"
    QLabel* Label2 = nullptr; // "Höhe"
    SpinEdit* nbreite = nullptr;
    SpinEdit* nhoehe = nullptr;
    QCheckBox* seitenver = nullptr;
    ui::ButtonRow buttons;

protected:
    void onShow() override { FormShow(); }

private:
    void FormShow();
    // The preset step of a click in newsize.
    void newsizeClick();
    void BitBtn1Click();
    void BitBtn3Click();
    void zeigeFrei(bool visible);
    void nbreiteChange();
    void nhoeheChange();

    shell::TSDIAppForm& form_;
};

} // namespace bildax::editing
