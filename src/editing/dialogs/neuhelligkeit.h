// TneuHelligkeit: the brightness offset of the brightness command, handed
// over in hellDelta. Every showing starts at 0; Abbruch leaves 0, the close
// box what the slider set last.
#pragma once

#include "platform/ui/program_dialog.h"

class QSlider;

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::editing {

class TneuHelligkeit : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1080;

    explicit TneuHelligkeit(shell::TSDIAppForm& form);

    QSlider* Helligkeit = nullptr;
    ui::ButtonRow buttons;

protected:
    void onShow() override { FormShow(); }

private:
    void FormShow();
    void HelligkeitChange();
    void BitBtn3Click();
};

} // namespace bildax::editing
