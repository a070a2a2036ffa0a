/*
 * Copies the colour and background style stored in the settings to a tool bar.
 */
#include "platform/dock/dock_settings.h"

#include "platform/ui/colour_box.h"

#include <cstdint>

namespace bildax::dock {

void applyDockSettings(DockBar& bar, const IniFile& settings) {
    bar.setBackgroundColor(
        ui::toQColor(static_cast<std::uint32_t>(settings.ReadInteger("Farben", "Dockbar", 0))));
    switch (settings.ReadInteger("Dockbar", "Typ", 0)) {
    case 0:
        bar.setBackgroundStyle(Background::Gradient);
        break;
    case 1:
        bar.setBackgroundStyle(Background::Solid);
        break;
    // Any other number keeps the style the bar already has; the colour is set regardless.
    default:
        break;
    }
}

} // namespace bildax::dock
