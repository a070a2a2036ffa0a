// File menu "Clipbord ansehen...": what the clipboard holds, kept up to
// date while the dialog is open.
#pragma once

#include "platform/ui/program_dialog.h"

class QPushButton;

namespace bildax::ui {
class ClipboardView;
} // namespace bildax::ui

namespace bildax::shell {

class TSDIAppForm;

class TAblageanzeigen : public ui::ProgramDialog {
    Q_OBJECT
public:
    explicit TAblageanzeigen(TSDIAppForm& form);

    ui::ClipboardView* ClipboardViewer1 = nullptr;
    QPushButton* OKButton = nullptr; // "&OK"

protected:
    void onShow() override;
};

} // namespace bildax::shell
