#include "shell/saving/save_commands.h"

#include "platform/ui/interaction.h"
#include "shell/main_window.h"
#include "shell/saving/clipboard_dib.h"

namespace bildax::shell {

SaveCommands::SaveCommands(TSDIAppForm& form) : form_(form), work_(form.work()), fenster_(&form) {
    form.connectCommand("Speichern1", [this] { mnuSaveClick(); });
    form.connectCommand("Speichernals1", [this] { mnuSaveasClick(); });
    form.connectCommand("Kopieren1", [this] { CMEditCopy(); });
    form.connectCommand("Einfgen1", [this] { EditPasteClick(); });
}

void SaveCommands::exportiere(const char* name, int flags, int type) {
    // The save dialog lets pending messages run; the picture it writes must
    // not be replaced meanwhile (the handlers asked the guard). The result is
    // not reported.
    const PictureWork::Scope scope(work_);
    pictfilter::IPEXPORT(name, flags, 0, 0, type, &fenster_, &groesse_, form_.bild.aktDib, 0);
}

void SaveCommands::mnuSaveClick() {
    if (work_.refuse()) {
        return;
    }
    const PictureState& bild = form_.bild;
    if (bild.aktDib == 0) {
        ui::interaction().beep();
        return;
    }
    if (bild.letzterDateiname.empty()) {
        // A picture without a file (pasted, scanned): the library asks.
        exportiere(nullptr, kExportFragen, 0);
        return;
    }
    const std::string name = bild.letzterDateiname;
    const int type = pictfilter::IPTYPFROMNAME(name.c_str(), 0, 0);
    if (type == 0) {
        ui::interaction().message(&form_, QStringLiteral("Unbekannter Dateityp"));
        return;
    }
    exportiere(name.c_str(), kExportMitTyp, type);
}

void SaveCommands::mnuSaveasClick() {
    if (work_.refuse()) {
        return;
    }
    if (form_.bild.aktDib == 0) {
        ui::interaction().beep();
        return;
    }
    const std::string name = form_.bild.letzterDateiname;
    exportiere(name.c_str(), kExportFragen, 0);
}

void SaveCommands::CMEditCopy() {
    if (form_.bild.aktDib == 0 || !DibToClipboard(form_.bild.aktDib)) {
        ui::interaction().beep();
    }
}

void SaveCommands::EditPasteClick() {
    // Asked before the Scope below, which would itself make running() true and have every paste
    // refused.
    if (work_.refuse()) {
        return;
    }
    const PictureWork::Scope scope(work_);
    const mem::Handle h = DibFromClipboard();
    // Returns before the lock and save_dib(), so a clipboard without a usable picture changes
    // nothing.
    if (h == 0) {
        return;
    }
    form_.sperre_alles();
    // Must come before takePicture(), while the form still has the old picture to save.
    form_.save_dib();
    form_.ShowNewDib(h);
    form_.takePicture(h);
    form_.gib_frei();
}

} // namespace bildax::shell
