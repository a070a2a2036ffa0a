// Where windows appear.
#pragma once

class QWidget;

namespace bildax::ui {

// Moves the window so that its frame is centred in the free area of its
// screen (the primary screen while it has none).
void centreOnScreen(QWidget& window);

} // namespace bildax::ui
