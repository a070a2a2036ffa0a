// The screen cursor as one value for the whole application: setting it
// replaces what was set before (it is no stack), and the arrow returns to
// each widget's own cursor. A shape set while no window of the program is on
// screen is put on the windows when the first one comes on screen.
#pragma once

#include <Qt>

namespace bildax::ui {

void setScreenCursor(Qt::CursorShape shape);
// The cursor set last (Qt::ArrowCursor when none is set).
Qt::CursorShape screenCursor();

} // namespace bildax::ui
