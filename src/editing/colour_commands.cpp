/*
 * Binds menu items and buttons to handlers that recolour or frame the shown picture. A handler
 * with a dialog holds a work scope across the dialog and the change; the dialog's result reaches
 * the pixels through program-wide values, which transform() copies when it starts. These values
 * must therefore be final before the edit frame calls transform(), and a result of 0 means that
 * there is no new picture.
 */
#include "editing/colour_commands.h"

#include "common/colour_offsets.h"
#include "editing/command_table.h"
#include "editing/core/pixel_callbacks.h"
#include "editing/dialogs/neuhelligkeit.h"
#include "editing/dialogs/neurgb.h"
#include "editing/dialogs/randdialog.h"
#include "editing/edit_commands.h"
#include "platform/ui/interaction.h"
#include "shell/main_window.h"

#include <QCoreApplication>

namespace bildax::editing {

const char* const kWeissabgleichHinweis =
    "Bitte wählen Sie einen Punkt in der Grafik\n"
    "aus, der reines Weiß (R=255, B=255, G=255) enthalten soll,\n"
    "drücken sie dann die rechte Maustaste und wählen Weißabgleich.";

// The table itself is temporary, but the connections made from it keep a reference to this object,
// so it has to live as long as those commands can be triggered. A menu item and a button may name
// the same handler.
ColourCommands::ColourCommands(shell::TSDIAppForm& form, EditCommands& edit)
    : form_(form), edit_(edit) {
    const Befehl<ColourCommands> commands[] = {
        {"Invertieren1", &ColourCommands::Invertieren1Click},
        {"grbutton8", &ColourCommands::Invertieren1Click},
        {"RGB1", &ColourCommands::RGB1Click},
        {"grbutton7", &ColourCommands::RGB1Click},
        {"Helligkeit1", &ColourCommands::Helligkeit1Click},
        {"grbutton9", &ColourCommands::Helligkeit1Click},
        {"Weiabgleich1", &ColourCommands::Weiabgleich1Click},
        {"Umrandung1", &ColourCommands::Umrandung1Click},
    };
    verbinde(form, *this, commands);
    // Code 3 of a running transform lets the window's pending events run.
    setze_ereignisschleife([] { QCoreApplication::processEvents(); });
}

// The hook is one program-wide pointer, not one per object; clearing it turns code 3 into a no-op.
ColourCommands::~ColourCommands() { setze_ereignisschleife(nullptr); }

// The result is a separate DIB or 0 on failure; aktDib is only read here.
mem::Handle ColourCommands::transform(dib::PixelCallback callback) const {
    const PictureState& bild = form_.bild;
    return farbtransform(bild.aktDib, bild.dibBreite, bild.dibHoehe, callback);
}

void ColourCommands::Invertieren1Click() {
    edit_.befehl(OhneBild::Piepen, Sperre::Ja, [this] { return transform(cbInvertieren); });
}

void ColourCommands::RGB1Click() {
    if (form_.work().refuse()) {
        return;
    }
    // Taken before the picture test and kept until mRGB() returns, so the dialog and the change
    // that follows count as one piece of work.
    const shell::PictureWork::Scope scope(form_.work());
    if (form_.bild.aktDib == 0) {
        return;
    }
    ui::interaction().exec(form_.dialog<TneuRGB>());
    mRGB(); // whatever closed the dialog
}

void ColourCommands::mRGB() {
    if (form_.bild.aktDib == 0) {
        ui::interaction().beep();
        return;
    }
    // One share other than 0 is enough to go on: {0, 0, 5} still runs over the whole picture.
    if (rgbDelta == std::array<int, 3>{}) {
        return; // no lock, no snapshot
    }
    edit_.rahmen(Sperre::Ja, [this] { return transform(cbRGB); });
}

void ColourCommands::Helligkeit1Click() {
    if (form_.work().refuse()) {
        return;
    }
    const shell::PictureWork::Scope scope(form_.work());
    if (form_.bild.aktDib == 0) {
        return;
    }
    ui::interaction().exec(form_.dialog<TneuHelligkeit>());
    mHelligkeit();
}

// For an offset of 0 the frame gets the same 0 that a failed transform gives, without a pass over
// the pixels.
void ColourCommands::mHelligkeit() {
    if (form_.bild.aktDib == 0) {
        ui::interaction().beep();
        return;
    }
    // The snapshot is taken also for an offset of 0.
    edit_.rahmen(Sperre::Ja,
                 [this]() -> mem::Handle { return hellDelta != 0 ? transform(cbHelligkeit) : 0; });
}

void ColourCommands::Weiabgleich1Click() {
    if (form_.bild.aktDib == 0) {
        return;
    }
    ui::interaction().message(&form_, QString::fromUtf8(kWeissabgleichHinweis));
}

void ColourCommands::Weissabgleich1Click() {
    if (form_.bild.aktDib == 0) {
        return;
    }
    // Must come before mweissab(), whose transform copies weissOffset at its start. A picked pixel
    // of (200, 180, 250) gives the offsets (55, 75, 5).
    weissOffset = weissOffset_fuer(mausPixel);
    mweissab();
}

void ColourCommands::mweissab() {
    edit_.befehl(OhneBild::Piepen, Sperre::Ja, [this] { return transform(cbWeissab); });
}

void ColourCommands::Umrandung1Click() {
    if (form_.work().refuse()) {
        return;
    }
    const shell::PictureWork::Scope scope(form_.work());
    ui::interaction().exec(form_.dialog<TRanddialog>()); // also without a picture
    if (form_.bild.aktDib == 0) {
        ui::interaction().beep();
        return;
    }
    // The snapshot is taken also without a border.
    edit_.rahmen(Sperre::Ja, [this]() -> mem::Handle {
        // A single width other than 0 starts the transform; four zeros yield 0 and no new DIB.
        return randBreiten != Randbreiten{} ? transform(cbUmrandung) : 0;
    });
}

} // namespace bildax::editing
