// Deleting files: every file selected in the list is deleted after a
// question of its own; a write-protected file after a second one.
#pragma once

#include "platform/ui/program_dialog.h"

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::filetools {

class FolderBrowser;

class Tdeletefiles : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 1310;

    explicit Tdeletefiles(shell::TSDIAppForm& form);

    FolderBrowser* dateien = nullptr; // DriveComboBox1, DirectoryListBox1, FileListBox1
    ui::ButtonRow buttons;            // BitBtn1 "Ok", BitBtn2 "Hilfe", BitBtn3 "Abbruch"

    void BitBtn1Click();
};

} // namespace bildax::filetools
