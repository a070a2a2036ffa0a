/*
 * Connects five commands of the main form to the dialogs that carry them out, each run through the
 * interaction's exec. The search dialog has two commands, and only one of them opens the chosen
 * file afterwards.
 */
#include "filetools/window/file_tools.h"

#include "filetools/window/tdeletefiles.h"
#include "filetools/window/tdestroyfiles.h"
#include "filetools/window/tform1.h"
#include "filetools/window/tmakestegano.h"
#include "platform/ui/interaction.h"
#include "shell/lists/selected_file.h"
#include "shell/main_window.h"
#include "shell/open/open_roads.h"

namespace bildax::filetools {

FileTools::FileTools(shell::TSDIAppForm& form, shell::OpenRoads& open) : form_(form), open_(open) {
    // The handlers capture this, so the object has to live as long as the form can send these
    // commands.
    form_.connectCommand("rsFlyOverButton1", [this] { rsFlyOverButton1Click(); });
    form_.connectCommand("Suchen2", [this] { Suchen2Click(); });
    form_.connectCommand("loeschen1", [this] { loeschen1Click(); });
    form_.connectCommand("Zerstren1", [this] { Zerstren1Click(); });
    form_.connectCommand("TextinGrafikverstecken1", [this] { TextinGrafikverstecken1Click(); });
}

void FileTools::rsFlyOverButton1Click() {
    // Cleared first, so that a name left from earlier is not taken for a choice made in this
    // dialog.
    shell::SelectedFile.clear();
    ui::interaction().exec(form_.dialog<TForm1>());
    if (!shell::SelectedFile.empty()) {
        // The copy keeps the name steady should the shared selection change during opening.
        const std::string name = shell::SelectedFile;
        open_.openQuietly(name);
    }
}

void FileTools::Suchen2Click() { ui::interaction().exec(form_.dialog<TForm1>()); }

void FileTools::loeschen1Click() { ui::interaction().exec(form_.dialog<Tdeletefiles>()); }

void FileTools::Zerstren1Click() { ui::interaction().exec(form_.dialog<Tdestroyfiles>()); }

void FileTools::TextinGrafikverstecken1Click() {
    ui::interaction().exec(form_.dialog<Tmakestegano>());
}

} // namespace bildax::filetools
