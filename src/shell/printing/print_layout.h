// Where the shown picture goes on the printed page: always at the top-left
// corner of the printable area, either unscaled or stretched to the
// printable width with the display copy's aspect ratio (and then possibly
// running off the bottom of the page). Window-free.
#pragma once

namespace bildax::shell {

struct PrintLayout {
    bool stretch = false; // false: the display copy at its own size at (0, 0)
    int width = 0;        // with stretch: the target rectangle from (0, 0)
    int height = 0;
};

// display: the display copy in the picture control (the picture at the
// current zoom); page: right and bottom edge of the printable area in device
// pixels; picture: the size of the picture itself (dibBreite, dibHoehe).
// Stretched when seitengroesse is set or the picture itself is wider or
// higher than the printable area; the target's height is the printable
// width times the display copy's height / width (a single-precision ratio),
// truncated.
PrintLayout printLayout(int displayWidth, int displayHeight, int pageWidth, int pageHeight,
                        int dibBreite, int dibHoehe, bool seitengroesse);

} // namespace bildax::shell
