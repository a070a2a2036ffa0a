/*
 * Connects menu items and function-bar buttons to handlers that replace the shown picture with the
 * result of a DIB library call. Commands without a dialog go through befehl, which refuses
 * overlapping work, tests for a picture and then enters rahmen. Commands with a dialog do those
 * first steps themselves and call rahmen once the dialog has given usable values. The library call
 * is passed in as a function returning a handle, so that rahmen can take the undo snapshot before
 * it runs.
 */
#include "editing/edit_commands.h"

#include "common/settings_keys.h"
#include "editing/command_frame.h"
#include "editing/dialogs/farboptimierung.h"
#include "editing/dialogs/neuegroesse.h"
#include "editing/dialogs/rotate_dialog.h"
#include "platform/dib/dib.h"
#include "platform/ui/interaction.h"
#include "shell/main_window.h"

#include <iterator>

namespace bildax::editing {

namespace {

// The index is the dialog's level. The first number cubed gives the fixed colours, the second is
// added to them: level 0 makes 6 * 6 * 6 + 20 = 236, level 3 makes 27 + 20 = 47. No row exceeds
// 236 colours.
constexpr DitherStufe kDitherStufen[] = {
    {6, 20},  // "Schnell"
    {0, 236}, // "Nur optimierte Farben"
    {2, 20},  // "8 nichtoptimierte Farben"
    {3, 20},  // "27 nichtoptimierte Farben"
    {4, 20},  // "64 nichtoptimierte Farben"
    {5, 20},  // "125 nichtoptimierte Farben"
    {6, 0},   // "216 nichtoptimierte Farben"
};

// Calls f with the picture's packed bytes, locked for the call.
template <class F> mem::Handle mitSpeicher(mem::Handle h, F f) {
    const mem::Lock lock(h);
    // A failed lock returns 0, which the frame treats as no result, so the picture stays.
    if (!lock) {
        return 0;
    }
    return f(lock.data(), lock.size());
}

} // namespace

std::optional<DitherStufe> ditherStufe(int level) {
    if (level < 0 || level >= static_cast<int>(std::size(kDitherStufen))) {
        return std::nullopt;
    }
    return kDitherStufen[level];
}

EditCommands::EditCommands(shell::TSDIAppForm& form) : form_(form), work_(form.work()) {
    // Names the control and its handler; a menu item and its function-bar button share one handler
    // and so behave alike.
    const std::pair<const char*, void (EditCommands::*)()> commands[] = {
        {"N90GradUhrzeigersinn1", &EditCommands::N90GradUhrzeigersinn1Click},
        {"N90GradGegenuhrzeiger1", &EditCommands::N90GradGegenuhrzeiger1Click},
        {"BeliebigeWinkel1", &EditCommands::BeliebigeWinkel1Click},
        {"grbutton1", &EditCommands::BeliebigeWinkel1Click},
        {"Kippen1", &EditCommands::Kippen1Click},
        {"Spiegeln1", &EditCommands::Spiegeln1Click},
        {"grbutton3", &EditCommands::Spiegeln1Click},
        {"Gre1", &EditCommands::Gre1Click},
        {"grbutton2", &EditCommands::Gre1Click},
        {"Scharfzeichnen1", &EditCommands::Scharfzeichnen1Click},
        {"Weichzeichnen1", &EditCommands::Weichzeichnen1Click},
        {"Graustufen1", &EditCommands::Graustufen1Click},
        {"N16Farben1", &EditCommands::mnuDitherTo4Click},
        {"grbutton4", &EditCommands::mnuDitherTo4Click},
        {"N256Farben1", &EditCommands::mnuDitherTo256Click},
        {"grbutton5", &EditCommands::mnuDitherTo256Click},
        {"N16MioFarben1", &EditCommands::N16MioFarben1Click},
        {"grbutton6", &EditCommands::N16MioFarben1Click},
        {"Rckgngig1", &EditCommands::Rckgngig1Click},
    };
    // Clang 14 cannot capture a structured binding in a lambda.
    for (const auto& command : commands) {
        const auto handler = command.second;
        form.connectCommand(command.first, [this, handler] { (this->*handler)(); });
    }
    // weichMatrix holds zeros until this hook has run, so a blur relies on the main window having
    // been shown.
    form.setShowHook(shell::ShowStep::Weichmatrix, [this] { weichMatrix = kWeichMatrix; });
}

std::uint32_t EditCommands::drehFarbe() const {
    return settings::read(form_.iniDatei(), settings::kDrehenFarbe);
}

mem::Handle EditCommands::dreheUm(int angle) const {
    return dib::ROTATEDIB(form_.bild.aktDib, angle, drehFarbe());
}

// Tests for running work before it looks at the picture, since that work may be about to replace
// it. Nothing is locked or saved when either test ends the command.
void EditCommands::befehl(OhneBild ohneBild, Sperre sperre,
                          const std::function<mem::Handle()>& aufruf) {
    if (work_.refuse()) {
        return;
    }
    if (form_.bild.aktDib == 0) {
        if (ohneBild == OhneBild::Piepen) {
            ui::interaction().beep();
        }
        return;
    }
    rahmen(sperre, aufruf);
}

// Does not ask refuse() itself: the dialog commands already hold a Scope when they come here, so a
// caller from outside has to ask first.
void EditCommands::rahmen(Sperre sperre, const std::function<mem::Handle()>& aufruf) {
    const shell::PictureWork::Scope scope(work_);
    if (sperre == Sperre::Ja) {
        form_.sperre_alles();
    }
    // Must come before aufruf runs, because some calls convert the shown picture to 24 bits on the
    // way and undo has to bring back the earlier depth.
    form_.save_dib();
    nimm_ergebnis(form_, aufruf());
    if (sperre == Sperre::Ja) {
        form_.gib_frei();
    }
}

void EditCommands::N90GradUhrzeigersinn1Click() {
    // Angles are in tenths of a degree and positive ones turn anticlockwise, so -900 is a quarter
    // turn clockwise.
    befehl(OhneBild::Piepen, Sperre::Ja, [this] { return dreheUm(-900); });
}

void EditCommands::N90GradGegenuhrzeiger1Click() {
    befehl(OhneBild::Piepen, Sperre::Ja, [this] { return dreheUm(900); });
}

void EditCommands::Kippen1Click() {
    befehl(OhneBild::Piepen, Sperre::Ja, [this] { return dreheUm(1800); });
}

void EditCommands::BeliebigeWinkel1Click() {
    if (work_.refuse()) {
        return;
    }
    // Held from before the dialog opens until the handler returns, so that no other command
    // replaces the picture while the user is still choosing.
    const shell::PictureWork::Scope scope(work_);
    if (form_.bild.aktDib == 0) {
        return;
    }
    int angle = 0;
    std::uint32_t colour = 0;
    form_.dialog<TRotateDialog>().ExecuteRotateDialog(angle, colour);
    // Covers both a cancelled dialog and a typed 0; neither takes an undo snapshot.
    if (angle == 0) {
        return;
    }
    mRotateDib(angle, colour);
}

void EditCommands::mRotateDib(int angle, std::uint32_t colour) {
    rahmen(Sperre::Ja, [&] { return dib::ROTATEDIB(form_.bild.aktDib, angle, colour); });
}

void EditCommands::Spiegeln1Click() {
    befehl(OhneBild::Piepen, Sperre::Ja, [this] {
        const PictureState& bild = form_.bild;
        const dib::SourceRect mirrored{bild.dibBreite, bild.dibHoehe, 0, 0};
        return dib::STRETCHDIB(bild.aktDib, bild.dibBreite, bild.dibHoehe, &mirrored);
    });
}

void EditCommands::Gre1Click() {
    if (work_.refuse()) {
        return;
    }
    const shell::PictureWork::Scope scope(work_);
    if (form_.bild.aktDib == 0) {
        return;
    }
    Tneuegroesse& dialog = form_.dialog<Tneuegroesse>();
    ui::interaction().exec(dialog);
    // The result of exec is not looked at; a width of 0 or less is the sign that there is nothing
    // to resize.
    if (dialog.neuebreite <= 0) {
        return;
    }
    mGroesse();
}

void EditCommands::mGroesse() {
    // Reads the size from the dialog that form_ keeps, so neuebreite and neuehoehe must have been
    // set there before this is called.
    const Tneuegroesse& dialog = form_.dialog<Tneuegroesse>();
    rahmen(Sperre::Ja, [&] {
        return dib::STRETCHDIB(form_.bild.aktDib, dialog.neuebreite, dialog.neuehoehe, nullptr);
    });
}

void EditCommands::Scharfzeichnen1Click() {
    befehl(OhneBild::Piepen, Sperre::Ja, [this]() -> mem::Handle {
        // Runs inside the frame, after the snapshot. The handle is read only afterwards, as the
        // conversion may have put a new picture in place; if it fails, 0 keeps the picture.
        if (!in_truecolor(form_)) {
            ui::interaction().beep();
            return 0;
        }
        return dib::CREATESHARPENEDDIB(form_.bild.aktDib);
    });
}

void EditCommands::Weichzeichnen1Click() {
    befehl(OhneBild::Piepen, Sperre::Ja, [this]() -> mem::Handle {
        if (!in_truecolor(form_)) {
            ui::interaction().beep();
            return 0;
        }
        // The nine weights sum to 128 + 4 * 32 = 256, half of it on the centre pixel.
        return dib::CREATEFIRFILTEREDDIB(form_.bild.aktDib, weichMatrix.data(), 3, 3, 0);
    });
}

void EditCommands::Graustufen1Click() {
    befehl(OhneBild::Piepen, Sperre::Ja, [this] {
        // The library gets a copy of its own, freed after the call.
        const mem::Handle copy = dib::COPYHANDLE(form_.bild.aktDib);
        const mem::Handle grey = dib::GRAYDIB(copy);
        if (copy != 0) {
            mem::GlobalFree(copy);
        }
        return grey;
    });
}

void EditCommands::mnuDitherTo4Click() {
    // The memory stays locked for the length of the library call only; the result is taken over
    // after the lock is gone.
    befehl(OhneBild::Piepen, Sperre::Nein, [this] {
        return mitSpeicher(form_.bild.aktDib, [](const std::uint8_t* data, std::size_t size) {
            return dib::DITHERTO4(data, size);
        });
    });
}

// Cannot use befehl, as the dialog has to come between the picture test and the frame. Unlike the
// rotation and resize commands it beeps when there is no picture.
void EditCommands::mnuDitherTo256Click() {
    if (work_.refuse()) {
        return;
    }
    const shell::PictureWork::Scope scope(work_);
    if (form_.bild.aktDib == 0) {
        ui::interaction().beep();
        return;
    }
    Tfarboptimierung& dialog = form_.dialog<Tfarboptimierung>();
    ui::interaction().exec(dialog);
    const std::optional<DitherStufe> stufe = ditherStufe(dialog.ditherStufe);
    if (!stufe) {
        return; // -1: cancelled
    }
    // Capturing by reference is enough, because rahmen runs the function before it returns and
    // does not keep it.
    rahmen(Sperre::Ja, [&] {
        return mitSpeicher(form_.bild.aktDib, [&](const std::uint8_t* data, std::size_t size) {
            return dib::DITHERTO8(data, size, stufe->wuerfel, stufe->optimiert, 0, 0);
        });
    });
}

void EditCommands::N16MioFarben1Click() { mache_16mio(); }

void EditCommands::mache_16mio() {
    befehl(OhneBild::Piepen, Sperre::Ja, [this] {
        const PictureState& bild = form_.bild;
        return truecolor_kopie(bild.aktDib, bild.dibBreite, bild.dibHoehe);
    });
}

// Stays outside rahmen: save_dib there would take a new snapshot just when the old one is to be
// restored.
void EditCommands::Rckgngig1Click() {
    if (work_.refuse()) {
        return;
    }
    const shell::PictureWork::Scope scope(work_);
    form_.restoreUndo();
}

} // namespace bildax::editing
