// TRotateDialog: angle and background colour of the free rotation.
#pragma once

#include "platform/ui/program_dialog.h"

#include <cstdint>

namespace bildax::shell {
class TSDIAppForm;
}
namespace bildax::ui {
class ColourBox;
}

namespace bildax::editing {

class SpinEdit;

class TRotateDialog : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 960;

    explicit TRotateDialog(shell::TSDIAppForm& form);

    // Shows the dialog. angle becomes 0 unless it closes with "Ok"; then
    // angle is the typed value in tenths of a degree (as typed, any size or
    // sign) and colour the chosen background colour (0x00BBGGRR). Any other
    // close leaves colour as it was.
    void ExecuteRotateDialog(int& angle, std::uint32_t& colour);

    SpinEdit* Angle = nullptr;
    ui::ColourBox* hintergrund = nullptr;
    ui::ButtonRow buttons;
};

} // namespace bildax::editing
