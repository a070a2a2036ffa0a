// Size of the display copy for each item of the zoom list.
#pragma once

namespace bildax::shell {

// The items of the zoom list, in list order.
enum ZoomItem { Zoom400, Zoom200, Zoom100, Zoom75, Zoom50, Zoom33, Zoom10, ZoomItemCount };

// Every zoom but 100 % makes at most this many rows.
inline constexpr int kMaxDisplayRows = 1024;

struct DisplaySize {
    int width = 0;
    int height = 0;
    bool stretched = false; // false: the display copy is an exact copy
};

// Rows: the picture's rows times the factor (4, 2, 1, 0.75, 0.5, 0.33, 0.1),
// rounded to the nearest integer with halves going to the even neighbour and
// capped at kMaxDisplayRows except at 100 %. Columns: the rows times the
// aspect ratio, which is kept to 40 significant bits, rounded alike. The
// products are formed in extended precision (0.33 and 0.1 are their nearest
// extended values). An item outside the list counts as 100 %.
DisplaySize displaySize(int zoomItem, int dibBreite, int dibHoehe);

// Caption prefix of an item ("400% von " ... "10% von ").
const char* captionPrefix(int zoomItem);

} // namespace bildax::shell
