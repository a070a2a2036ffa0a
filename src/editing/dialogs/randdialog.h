// TRanddialog: the border widths and colour of the border command, handed
// over in randBreiten and randFarbe. It keeps its ticks, widths and colour
// between showings; Ok sets both values, Abbruch clears the widths, and the
// close box leaves them as they were.
#pragma once

#include "platform/ui/program_dialog.h"

class QCheckBox;

namespace bildax::shell {
class TSDIAppForm;
}
namespace bildax::ui {
class ColourBox;
}

namespace bildax::editing {

class SpinEdit;

class TRanddialog : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1350;

    explicit TRanddialog(shell::TSDIAppForm& form);

    QCheckBox* randlinks = nullptr;
    QCheckBox* randrechts = nullptr;
    QCheckBox* randoben = nullptr;
    QCheckBox* randunten = nullptr;
    SpinEdit* linkswert = nullptr;
    SpinEdit* rechtswert = nullptr;
    SpinEdit* obenwert = nullptr;
    SpinEdit* untenwert = nullptr;
    ui::ColourBox* randfarbe = nullptr;
    ui::ButtonRow buttons;

private:
    // randlinksChange and its three siblings: the edge's spin edit shown
    // with the tick, its maximum from the picture shown now, its value 0.
    void randChange(QCheckBox& box, SpinEdit& wert, bool breite);
    void BitBtn1Click();
    void BitBtn3Click();

    shell::TSDIAppForm& form_;
};

} // namespace bildax::editing
