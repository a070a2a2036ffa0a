// Enabling of the File and Edit menus' items, computed each time the menu
// opens. Between openings (and for the shortcuts) the state computed last
// holds, so every command tests its own precondition again.
#include "shell/main_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace bildax::shell {

namespace {

// Only asks whether an image is on offer and fetches none. The clipboard owns the returned data
// and may drop it when its content changes, so the pointer is used at once and not kept.
bool clipboardOffersPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasImage();
}

// The Edit menu's rows that need a loaded picture. Each name must match its row in the menu table
// letter for letter. "drehen1" and "Farbanzahl1" open submenus, and the entries below them are
// listed too, so each carries its own state.
constexpr const char* kPictureItems[] = {"Kopieren1",
                                         "Lschen1",
                                         "N90GradUhrzeigersinn1",
                                         "N90GradGegenuhrzeiger1",
                                         "BeliebigeWinkel1",
                                         "Kippen1",
                                         "Spiegeln1",
                                         "drehen1",
                                         "Gre1",
                                         "Scharfzeichnen1",
                                         "Weichzeichnen1",
                                         "Invertieren1",
                                         "Graustufen1",
                                         "Farbanzahl1",
                                         "N16Farben1",
                                         "N256Farben1",
                                         "N16MioFarben1",
                                         "Helligkeit1",
                                         "RGB1",
                                         "Weiabgleich1",
                                         "Filteranwenden1",
                                         "Umrandung1"};

} // namespace

void TSDIAppForm::FileMenuClick() {
    const bool picture = bild.aktDib != 0;
    for (const char* name : {"Information1", "Speichern1", "Speichernals1", "Drucken1"}) {
        action(name).setEnabled(picture);
    }
}

void TSDIAppForm::Bearbeiten1Click() {
    // Zero in both x values counts as no selection. A start of 0 with an end of 120 still enables
    // the item.
    action("Clip1").setEnabled(bild.clipEnde.x != 0 || bild.clipStart.x != 0);
    action("Rckgngig1").setEnabled(bild.undoDib != 0);
    // Pasting depends on the clipboard alone, so it is also offered while no picture is loaded.
    action("Einfgen1").setEnabled(clipboardOffersPicture());
    const bool picture = bild.aktDib != 0;
    for (const char* name : kPictureItems) {
        action(name).setEnabled(picture);
    }
}

} // namespace bildax::shell
