#include "shell/open/open_roads.h"

#include "common/access_password.h"
#include "common/colour_offsets.h"
#include "common/file_probes.h"
#include "common/settings_keys.h"
#include "common/text_utils.h"
#include "platform/fximage/fx_image.h"
#include "platform/pictfilter/pictfilter.h"
#include "platform/ui/interaction.h"
#include "platform/ui/screen_cursor.h"
#include "platform/uucode/uucode_loader.h"
#include "shell/access/zugang.h"
#include "shell/filter_window.h"
#include "shell/main_window.h"
#include "shell/open/open_filter.h"

#include <QCoreApplication>

#include <filesystem>
#include <random>

namespace bildax::shell {

namespace fs = std::filesystem;

namespace {

constexpr int kRandomEffects = 40; // effects 0 to 39

// Runs at the end of a scope, also when it is left by an exception.
template <class F> struct AtExit {
    F f;
    ~AtExit() { f(); }
};
template <class F> AtExit(F) -> AtExit<F>;

// Default cursor and pending messages after a dispatch, so that queued
// requests run only once the open has finished.
void nachDemOeffnen() {
    ui::setScreenCursor(Qt::ArrowCursor);
    QCoreApplication::processEvents();
}

} // namespace

OpenRoads::OpenRoads(TSDIAppForm& form, Zugang& zugang) : form_(form), zugang_(zugang) {
    form_.connectCommand("OpenItem", [this] { OpenItemClick(); });
    form_.connectCommand("OpenBtn", [this] { OpenItemClick(); });
    form_.setShowHook(ShowStep::ImportFlags, [this] { importFlags_ = kImportFlagsAtStart; });
    form_.setShowHook(ShowStep::AusContainer, [this] { ausContainer_ = false; });
    form_.setShowHook(ShowStep::ErsteDatei, [this] { ersteDatei(); });
}

std::string OpenRoads::extensionList() const {
    const char* list = pictfilter::IPGETIMPORTEXTENSIONS(importFlags_ | kExtensionListFlags);
    return list != nullptr ? list : "";
}

void OpenRoads::message(const char* text) {
    ui::interaction().message(&form_, QString::fromUtf8(text));
}

void OpenRoads::waehle_Effekt() {
    if (settings::read(form_.iniDatei(), settings::kMiscEffekte) == 0) {
        std::uniform_int_distribution<int> effect(0, kRandomEffects - 1);
        form_.Image->setEffect(effect(form_.zufall()));
    } else {
        form_.Image->setEffect(0);
    }
}

void OpenRoads::OpenItemClick() {
    if (form_.work().refuse()) {
        return;
    }
    // The filter's first entry, "Dateien" with the importable patterns, is
    // the one the dialog starts with; the name field stays empty.
    ui::FileRequest request;
    request.filter = oeffnenFilter(QString::fromStdString(extensionList()));
    request.defaultSuffix = QStringLiteral("jpg");
    farbversatz_zuruecksetzen();
    const QString chosen = ui::interaction().openFileName(&form_, request);
    if (chosen.isEmpty()) {
        return;
    }
    waehle_Effekt();
    openForUser(chosen.toStdString(), Lock::Yes);
}

bool OpenRoads::openForUser(const std::string& name, Lock lock) {
    if (form_.work().refuse()) {
        return false;
    }
    const PictureWork::Scope scope(form_.work());
    if (lock == Lock::No) {
        spiele_Datei(name);
        return true;
    }
    form_.sperre_alles();
    const AtExit unlock{[this] { form_.gib_frei(); }};
    spiele_Datei(name);
    return true;
}

bool OpenRoads::openQuietly(const std::string& name, Effect effect) {
    if (form_.work().refuse()) {
        return false;
    }
    const PictureWork::Scope scope(form_.work());
    zeige_Datei(name, effect);
    return true;
}

void OpenRoads::spiele_Datei(const std::string& name) { spiele_Datei(name, name); }

void OpenRoads::spiele_Datei(const std::string& name, const std::string& contents) {
    form_.work().require("spiele_Datei");
    form_.clip_zuruecksetzen();
    farbversatz_zuruecksetzen();
    if (!zugang_.Zugangssperre()) {
        return;
    }
    const std::string list = extensionList();
    const std::string extension = upperExtension(name);
    if (occursIn(extension, list)) {
        importPicture(name, contents, true);
    } else if (occursIn(extension, ".UUE")) {
        if (!uuencodedBranch(name)) {
            return;
        }
    } else if (occursIn(extension, ".BXY")) {
        containerBranch(contents);
    } else {
        return;
    }
    nachDemOeffnen();
}

void OpenRoads::zeige_Datei(const std::string& name, Effect effect) {
    form_.work().require("zeige_Datei");
    if (effect == Effect::FromSettings) {
        waehle_Effekt();
    }
    if (!zugang_.Zugangssperre()) {
        return;
    }
    const std::string list = extensionList();
    const std::string extension = upperExtension(name);
    if (occursIn(extension, list)) {
        ImportPictureUsingDaVinci(name, false);
    } else if (occursIn(extension, ".BXY")) {
        containerBranch(name);
    } else {
        return;
    }
    nachDemOeffnen();
}

bool OpenRoads::uuencodedBranch(const std::string& name) {
    if (!uucode::uudecodeAvailable()) {
        message("Fehler bei UUDecode");
        return false;
    }
    // The decoder writes into the folder of the .uue file under the name of
    // its "begin" line. A different file of that name is replaced only when
    // the user agrees; one with the same bytes is simply opened.
    const fs::path decoded = fs::path(name).parent_path() / hole_uue_name(name);
    int result = uucode::callUudecodeNoReplace(name.c_str());
    if (result == uucode::kTargetExists) {
        const QString frage = QStringLiteral("Die Datei %1 existiert bereits. Überschreiben?")
                                  .arg(QString::fromStdString(decoded.string()));
        if (ui::interaction().question(&form_, frage) != ui::Answer::Ja) {
            return false;
        }
        result = uucode::callUudecode(name.c_str());
    }
    if (result != uucode::kDecoded && result != uucode::kSameContent) {
        message("Fehler bei UUDecode");
        return false;
    }
    ImportPictureUsingDaVinci(decoded.string(), true);
    return true;
}

void OpenRoads::containerBranch(const std::string& name) {
    // A container inside a container is remembered under the outer one's
    // name: the inner one is a file the outer reading deletes.
    if (!ausContainer_) {
        containerDateiname_ = name;
    }
    ausContainer_ = true;
    const AtExit reset{[this] { ausContainer_ = false; }};
    if (containerReader_) {
        containerReader_(name);
    }
}

void OpenRoads::ImportPictureUsingDaVinci(const std::string& name, bool showErrors) {
    importPicture(name, name, showErrors);
}

void OpenRoads::importPicture(const std::string& name, const std::string& contents,
                              bool showErrors) {
    form_.work().require("ImportPictureUsingDaVinci");
    PictureState& bild = form_.bild;
    // The caption names the file while it loads.
    bild.aktDateiname = name;
    bild.letzterDateiname.clear();
    form_.zeige_Filetitel();

    const int type = pictfilter::IPTYPFROMNAME(name.c_str(), 0, 0);
    if (type == pictfilter::kTypeNone) {
        if (showErrors) {
            message("Unbekannter Dateityp");
        }
        return;
    }
    if (get_filesize(contents) == 0) {
        if (showErrors) {
            message("Datei nicht vorhanden oder leer..");
        }
        return;
    }
    if (test_for_jpg(name, contents) == kJpegWithoutSignature) {
        if (showErrors) {
            message("Unbekannter Typ bei JPEG");
        }
        QCoreApplication::processEvents();
        return;
    }

    const int flags = importFlagsFrom(form_.iniDatei());
    QtFilterWindow window(&form_, name);
    const pictfilter::FilterSize size;
    mem::Handle loaded = 0;
    const int result =
        pictfilter::IPIMPORT(&loaded, 0, 0, contents.c_str(), flags, 0, 0, type, &window, &size);
    if (result != pictfilter::kOk || loaded == 0) {
        if (loaded != 0) {
            mem::GlobalFree(loaded);
        }
        message("Fehler beim Laden ");
        ausContainer_ = false;
        return;
    }
    // The library's handle is the caller's: it becomes the picture as it is.
    form_.showNewPicture(loaded);
    bild.aktDateiname = name;
    form_.zeige_Filetitel();
    const std::string remembered = ausContainer_ ? containerDateiname_ : name;
    if (remember_) {
        remember_(remembered);
    }
    ausContainer_ = false;
}

int OpenRoads::importFlagsFrom(const IniFile& ini) {
    int flags = kImportFlags;
    if (settings::read(ini, settings::kImportNogauge)) {
        flags |= pictfilter::kImportNoProgress;
    }
    if (settings::read(ini, settings::kJpegDither)) {
        flags |= pictfilter::kImportJpegTrueColour;
    }
    return flags;
}

std::string OpenRoads::firstFileName(const std::string& parameter) {
    // The lists keep full names: a name relative to the start folder would
    // open another file, or none, at a later start.
    std::error_code error;
    const fs::path full = fs::absolute(parameter, error);
    return error ? parameter : full.string();
}

void OpenRoads::readAheadFirstFile(const std::string& parameter, const IniFile& ini) {
    // With an access password stored, nothing is read before the gate has
    // let the user in.
    if (parameter.empty() || settings::read(ini, settings::kDdeSuchen) != kNoPasswordMarker) {
        return;
    }
    const std::string name = firstFileName(parameter);
    const int type = pictfilter::IPTYPFROMNAME(name.c_str(), 0, 0);
    if (type != pictfilter::kTypeNone) {
        pictfilter::readAhead(name.c_str(), importFlagsFrom(ini), type);
    }
}

void OpenRoads::ersteDatei() {
    const std::string& parameter = form_.ersterParameter();
    if (parameter.empty()) {
        return;
    }
    openForUser(firstFileName(parameter), Lock::Yes);
    // What was read ahead and not opened (the gate refused, a probe failed)
    // is freed.
    pictfilter::dropReadAhead();
}

} // namespace bildax::shell
