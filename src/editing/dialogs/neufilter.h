// Tneufilter: the 3 x 3 matrix of the user filter, typed into nine spin
// edits or loaded from a filter file, handed over in filterMatrix. Each
// showing starts with the matrix at 0 (the spin edits keep their values);
// a change of a spin edit, a loaded file and Ok set it, Abbruch clears it.
#pragma once

#include "platform/ui/program_dialog.h"

#include <array>
#include <cstdint>

class QToolButton;

namespace bildax::shell {
class TSDIAppForm;
}
namespace bildax::dock {
class DockBar;
}

namespace bildax::editing {

class SpinEdit;

class Tneufilter : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1100;

    explicit Tneufilter(shell::TSDIAppForm& form);

    // The words the library's 3 x 3 filter gets: the nine coefficients row
    // by row, and a tenth that stays 0.
    std::array<std::int16_t, 10> filterMatrix{};

    dock::DockBar* hauptdock = nullptr;
    QToolButton* RxSpeedButton1 = nullptr; // "Filterwerte löschen"
    QToolButton* RxSpeedButton2 = nullptr; // "Filter laden"
    QToolButton* RxSpeedButton3 = nullptr; // "Filterwerte speichern"
    std::array<SpinEdit*, 9> mat{};        // mat1 to mat9
    ui::ButtonRow buttons;

protected:
    void onShow() override { FormShow(); }

private:
    void FormShow();
    void BitBtn1Click();
    void BitBtn3Click();
    void RxSpeedButton1Click();
    void RxSpeedButton2Click();
    void RxSpeedButton3Click();

    shell::TSDIAppForm& form_;
};

} // namespace bildax::editing
