// The state of the shown picture, owned by the main window and read and
// written by every command that shows or changes a picture.
#pragma once

#include "platform/globalmem/global_memory.h"

#include <string>

namespace bildax {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct PictureState {
    // Packed DIB being shown and edited (0 = no picture). Replaced by every
    // command that changes the picture, never changed in place; its holder
    // owns it.
    mem::Handle aktDib = 0;
    // The one-level undo snapshot (0 = none); taken only by save_dib.
    mem::Handle undoDib = 0;

    // Size and bit depth of the DIB shown last; set only when a picture is
    // shown, kept when the display is cleared.
    int dibBreite = 0;
    int dibHoehe = 0;
    int dibFarbtiefe = 0;
    // Size of the zoomed display copy in the picture control.
    int anzeigeBreite = 0;
    int anzeigeHoehe = 0;

    // Full name of the shown file (empty = none) and the name Save writes to.
    std::string aktDateiname;
    std::string letzterDateiname;

    // The crop rectangle in display coordinates (all four 0 = none) and
    // whether a mouse drag on the picture is under way.
    Point clipStart;
    Point clipEnde;
    bool clipZiehen = false;
};

} // namespace bildax
