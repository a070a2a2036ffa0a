/*
 * Builds the three command parts and passes the crop part's Weissabgleich1 action on to the colour
 * commands.
 */
#include "editing/pixel_commands.h"

#include <QAction>

namespace bildax::editing {

PixelCommands::PixelCommands(shell::TSDIAppForm& form, EditCommands& edit)
    : farben(form, edit), ausschnitt(form, edit), filter(form, edit) {
    // With ausschnitt as context the connection ends with it, before farben, which is destroyed
    // later.
    QObject::connect(ausschnitt.Weissabgleich1, &QAction::triggered, &ausschnitt,
                     [this] { farben.Weissabgleich1Click(); });
}

} // namespace bildax::editing
