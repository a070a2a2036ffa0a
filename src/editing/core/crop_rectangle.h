// The crop rectangle dragged on the shown picture: its normalisation after a
// drag, its text in the status panel, the mapping of its display
// coordinates to the picture's by the zoom, its limit to the picture, and
// the text of the pixel read-out under the mouse.
#pragma once

#include "common/picture_state.h"
#include "editing/core/pixel_callbacks.h"
#include "platform/dib/dib.h"

#include <optional>
#include <string>

namespace bildax::editing {

// The rectangle after a drag from start to ende (berechne_capture): none
// (all four 0) when the two share an x or a y; else the corners exchanged
// whole when ende lies above start, so that start is the upper corner. The
// x values are not put in order on their own.
struct ClipEcken {
    Point start;
    Point ende;
    bool operator==(const ClipEcken&) const = default;
};
ClipEcken normalisiere_clip(Point start, Point ende);

// The panel text: "[ x1, y1x x2, y2 ]", or "[0,0 x 0,0]" for no rectangle.
std::string clip_text(const ClipEcken& clip);

// What the crop hands the library: the size of the new picture and the
// source rectangle in the library's convention (rows counted up from the
// bottom).
struct Zuschnitt {
    int breite = 0;
    int hoehe = 0;
    dib::SourceRect rechteck{};
};

// The crop of the rectangle drawn on the display: left and right from the
// x values (in order: a drag towards the lower left or the upper right crops
// the same part as the other way round), top and bottom counted from the
// display's bottom edge (anzeigeHoehe; at 100 % dibHoehe), each scaled by
// the zoom item's factor (400 % 0.25, 200 % 0.5, 75 % 4/3, 50 % 2, 33 %
// 100/33, 10 % 10, any other item none) and rounded, halves to the even
// neighbour.
Zuschnitt zuschnitt(const ClipEcken& clip, int zoomItem, int anzeigeHoehe, int dibHoehe);

// The crop limited to the picture of breite x hoehe pixels, so that it takes
// only the part of the rectangle that lies on the picture (the mouse reports
// positions beyond the picture while a drag goes on). nullopt when a
// rectangle with an area has no part on the picture. A rectangle without an
// area (none of its own, at this zoom) is handed on as it stands: the library
// refuses it.
std::optional<Zuschnitt> aufs_bild(const Zuschnitt& z, int breite, int hoehe);

// The status panel's read-out at (x, y): "X: x Y: y", and with the colour
// there " R:r G:g B:b" after it.
std::string mauspos_text(int x, int y, const std::optional<Kanaele>& farbe);

} // namespace bildax::editing
