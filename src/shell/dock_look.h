// The dock bars' look from the settings file: [Farben] Dockbar is the colour
// (0x00BBGGRR, default 0 = black); [Dockbar] Typ 0 (default) gives the
// gradient, 1 the solid background, any other value leaves the style. Used
// for the main window's bars and for the dock bars of dialogs.
#pragma once

#include "common/ini_file.h"
#include "platform/dock/dock_bar.h"

namespace bildax::shell {

void applyDockLook(dock::DockBar& bar, const IniFile& settings);

} // namespace bildax::shell
