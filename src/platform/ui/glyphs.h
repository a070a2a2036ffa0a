// The program's own glyphs for the buttons of the main window's bars. They
// are drawn from a few shapes at whatever size a button asks for, so making
// them reads no picture file and no icon theme: the main window is made at
// every start, before its first paint.
#pragma once

#include <QIcon>

namespace bildax::ui {

enum class Glyph {
    OpenFolder, // an open folder
    FileList,   // a page with lines
    Clear,      // a red cross
    FindFiles,  // a page with a magnifying glass
    Info,       // "i" in a blue circle
    Find,       // a magnifying glass
    Play,       // a green triangle
    Options,    // three sliders
    Help,       // a life ring
    Rotate,     // a circular arrow
    Resize,     // a frame with a diagonal arrow
    Mirror,     // a triangle and its mirror image
    Colours,    // red, green and blue discs
    Invert,     // a disc, half white and half black
    Brightness, // a sun
    Filter,     // a 3 x 3 grid
    MoreRight,  // two chevrons to the right: a bar's hidden buttons
    MoreDown,   // two chevrons down: a vertical bar's hidden buttons
};

// The glyph as an icon: in colour, or grey and faint when disabled; sharp at
// any size and device pixel ratio.
QIcon glyphIcon(Glyph glyph);

} // namespace bildax::ui
