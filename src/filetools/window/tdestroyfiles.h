// Destroying a file: the selected file is overwritten in 100 passes and
// then deleted, after the user has confirmed it; a progress bar shows the
// passes.
#pragma once

#include "platform/ui/program_dialog.h"

#include <string>

namespace bildax::shell {
class SegmentGauge;
class TSDIAppForm;
} // namespace bildax::shell

namespace bildax::filetools {

class FolderBrowser;

class Tdestroyfiles : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 1320;

    explicit Tdestroyfiles(shell::TSDIAppForm& form);

    FolderBrowser* dateien = nullptr; // DriveComboBox1, DirectoryListBox1, FileListBox1
    shell::SegmentGauge* Progressbar = nullptr;
    ui::ButtonRow buttons; // Securebtn "Ok", BitBtn2 "Hilfe", BitBtn3 "Abbruch"

    void SecurebtnClick();
    // True when the user confirms the destroy of the file.
    bool VerifyDelete(const std::string& name);
};

} // namespace bildax::filetools
