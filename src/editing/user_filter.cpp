/*
 * Runs the matrix dialog and sends the picture through the filter with the matrix found there.
 * Filteranwenden1Click handles the refusal, the picture test and the dialog, and frei_filter does
 * the work inside the frame of EditCommands.
 */
#include "editing/user_filter.h"

#include "editing/command_frame.h"
#include "editing/dialogs/neufilter.h"
#include "editing/edit_commands.h"
#include "platform/dib/dib.h"
#include "platform/ui/interaction.h"
#include "shell/main_window.h"

#include <algorithm>

namespace bildax::editing {

UserFilter::UserFilter(shell::TSDIAppForm& form, EditCommands& edit) : form_(form), edit_(edit) {
    form.connectCommand("Filteranwenden1", [this] { Filteranwenden1Click(); });
    form.connectCommand("grbutton10", [this] { Filteranwenden1Click(); });
}

void UserFilter::Filteranwenden1Click() {
    if (form_.work().refuse()) {
        return;
    }
    // Covers the dialog as well, so the picture tested below is still the one that gets filtered.
    const shell::PictureWork::Scope scope(form_.work());
    if (form_.bild.aktDib == 0) {
        return;
    }
    Tneufilter& dialog = form_.dialog<Tneufilter>();
    ui::interaction().exec(dialog);
    const auto& matrix = dialog.filterMatrix;
    // An all-zero matrix ends the command before any snapshot is taken.
    if (std::any_of(matrix.begin(), matrix.end(), [](std::int16_t w) { return w != 0; })) {
        frei_filter();
    }
}

// Callable without the dialog, hence its own picture test; it does not ask refuse(), which is left
// to the caller.
void UserFilter::frei_filter() {
    if (form_.bild.aktDib == 0) {
        ui::interaction().beep();
        return;
    }
    edit_.rahmen(Sperre::Ja, [this] {
        // Without a blank 24-bit picture the filter works at the picture's depth.
        in_truecolor(form_);
        // The handle is read after in_truecolor, which may have replaced the picture.
        return dib::CREATEFIRFILTEREDDIB(form_.bild.aktDib,
                                         form_.dialog<Tneufilter>().filterMatrix.data(), 3, 3, 0);
    });
}

} // namespace bildax::editing
