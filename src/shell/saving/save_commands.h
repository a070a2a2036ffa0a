// Saving the shown picture through the picture filter library's export,
// and copying it to and pasting it from the clipboard. Saving changes
// nothing in the program: no lock, no name, caption, list or undo copy.
#pragma once

#include "platform/pictfilter/pictfilter.h"
#include "shell/filter_window.h"

namespace bildax::shell {

class PictureWork;
class TSDIAppForm;

// Flag words of the export: Save with a name and its type, and the road on
// which the library lets the user choose name and format.
inline constexpr int kExportMitTyp = 0x1B;
inline constexpr int kExportFragen = 0x1F;

class SaveCommands {
public:
    explicit SaveCommands(TSDIAppForm& form);

    void mnuSaveClick();   // "&Speichern"
    void mnuSaveasClick(); // "S&peichern als..."
    void CMEditCopy();     // "&Kopieren" (Strg+C)
    void EditPasteClick(); // "&Einfügen" (Strg+V)

private:
    void exportiere(const char* name, int flags, int type);

    TSDIAppForm& form_;
    PictureWork& work_;
    QtFilterWindow fenster_;
    const pictfilter::FilterSize groesse_{640, 480};
};

} // namespace bildax::shell
