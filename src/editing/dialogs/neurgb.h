// TneuRGB: the red, green and blue offsets of the colour-share command,
// handed over in rgbDelta. Every showing starts at 0; Abbruch leaves 0, the
// close box what the sliders set last.
#pragma once

#include "platform/ui/program_dialog.h"

class QSlider;

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::editing {

class TneuRGB : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1090;

    explicit TneuRGB(shell::TSDIAppForm& form);

    QSlider* Rotanteil = nullptr;
    QSlider* gruenanteil = nullptr;
    QSlider* blauanteil = nullptr;
    ui::ButtonRow buttons;

protected:
    void onShow() override { FormShow(); }

private:
    void FormShow();
    void BitBtn1Click();
    void BitBtn3Click();
};

} // namespace bildax::editing
