// The work lock around long work: the tool-bar and function-bar controls
// that start work are disabled and the hourglass shows. It is not counted.
#include "shell/main_window.h"

#include "platform/dock/folder_edit.h"
#include "platform/ui/screen_cursor.h"

#include <QAbstractButton>

namespace bildax::shell {

namespace {

// In the order both operations set them. The file-search button, the zoom
// list, the menus and the bars themselves stay usable.
constexpr const char* kLockedButtons[] = {
    "OpenBtn",   "ablage",    "clearbtn",  "askftk",    "searchftk", "slideverz", "startslide",
    "setting",   "helpbtn",   "grbutton1", "grbutton2", "grbutton3", "grbutton4", "grbutton5",
    "grbutton6", "grbutton7", "grbutton8", "grbutton9", "grbutton10"};

void setLocked(TSDIAppForm& form, bool enabled) {
    for (const char* name : kLockedButtons) {
        if (std::string_view(name) == "slideverz") {
            form.slideverz->setEnabled(enabled);
        } else {
            form.button(name).setEnabled(enabled);
        }
    }
}

} // namespace

void TSDIAppForm::sperre_alles() {
    locked_ = true;
    ui::setScreenCursor(Qt::WaitCursor);
    setLocked(*this, false);
}

void TSDIAppForm::gib_frei() {
    locked_ = false;
    setLocked(*this, true);
    ui::setScreenCursor(Qt::ArrowCursor);
}

} // namespace bildax::shell
