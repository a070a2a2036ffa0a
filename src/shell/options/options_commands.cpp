/*
 * Ties the menu item and the tool-bar button to one handler, which runs the form's options dialog
 * modally and then recolours the dock bars without asking for the result.
 */
#include "shell/options/options_commands.h"

#include "platform/ui/interaction.h"
#include "shell/main_window.h"
#include "shell/options/options_dialog.h"

namespace bildax::shell {

OptionsCommands::OptionsCommands(TSDIAppForm& form) : form_(form) {
    form_.connectCommand("Optionen2", [this] { Optionen2Click(); });
    form_.connectCommand("setting", [this] { Optionen2Click(); });
}

void OptionsCommands::Optionen2Click() {
    ui::interaction().exec(form_.dialog<TOptiondlg>());
    form_.docks_einfaerben();
}

} // namespace bildax::shell
