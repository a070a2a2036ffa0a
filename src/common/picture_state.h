// The state of the shown picture, owned by the main window and read by every
// command that shows or changes a picture. The two DIB handles are written
// only by the main window's picture operations (shell::TSDIAppForm), so the
// shown picture is replaced in one place, under one guard.
#pragma once

#include "platform/globalmem/global_memory.h"

#include <string>

namespace bildax {

namespace shell {
class TSDIAppForm;
}

// A DIB handle of the picture state: it converts to the handle for reading;
// only the main window assigns it.
class PictureHandle {
public:
    constexpr operator mem::Handle() const noexcept { return h_; }

private:
    friend class shell::TSDIAppForm;
    mem::Handle h_ = 0;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct PictureState {
    // Packed DIB being shown and edited (0 = no picture). Replaced by every
    // command that changes the picture, never changed in place; its holder
    // owns it.
    PictureHandle aktDib;
    // The one-level undo snapshot (0 = none); taken only by save_dib.
    PictureHandle undoDib;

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
