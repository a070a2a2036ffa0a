// The picture commands that work pixel by pixel or with the mouse on the
// shown picture, attached to the main window as one part: the colour
// commands, the crop rectangle with the pixel read-out, and the user filter.
// They run in the edit command frame of EditCommands.
#pragma once

#include "editing/colour_commands.h"
#include "editing/crop_readout.h"
#include "editing/user_filter.h"

namespace bildax::editing {

class PixelCommands {
public:
    PixelCommands(shell::TSDIAppForm& form, EditCommands& edit);

    ColourCommands farben;
    CropReadout ausschnitt;
    UserFilter filter;
};

} // namespace bildax::editing
