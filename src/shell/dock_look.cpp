/*
 * Reads colour and type number from the settings and sets them on one dock bar; the colour is
 * applied even when an unknown type number leaves the style alone.
 */
#include "shell/dock_look.h"

#include "common/settings_keys.h"
#include "platform/ui/colour_box.h"

namespace bildax::shell {

void applyDockLook(dock::DockBar& bar, const IniFile& settings) {
    bar.setBackgroundColor(ui::toQColor(settings::read(settings, settings::kFarbenDockbar)));
    switch (settings::read(settings, settings::kDockbarTyp)) {
    case 0:
        bar.setBackgroundStyle(dock::Background::Gradient);
        break;
    case 1:
        bar.setBackgroundStyle(dock::Background::Solid);
        break;
    default:
        break;
    }
}

} // namespace bildax::shell
