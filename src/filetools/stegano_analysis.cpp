/*
 * Loads a picture, brings it to 24 bits if needed and logs how its pixel count compares with the
 * size of a text file. BeendenClick drives the steps: the import hands its DIB to nimm, ShowNewDib
 * then fills the size and depth fields, and those fields decide what is logged next. Events may
 * run inside the import and the display, so the stop request is asked for after each of these
 * steps. The DIB stays held after the analysis until another one replaces it or FormClose frees
 * it.
 */
#include "filetools/stegano_analysis.h"

#include "common/file_probes.h"
#include "filetools/stegano_capacity.h"
#include "platform/dib/dib.h"
#include "platform/pictfilter/pictfilter.h"

namespace bildax::filetools {

namespace {

// The import's flags before the settings add theirs, as on the open roads.
constexpr int kImportFlags = 0x408;

} // namespace

// "/a/b.jpg" has its last '/' at 2, so the result starts at 3: "b.jpg". A name ending in '/' gives
// an empty string.
std::string dateiTeil(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::vector<std::string> zusammenfassung(const std::string& grafik, const std::string& text,
                                         const SteganoOptionen& optionen) {
    std::vector<std::string> lines = {
        "Grafik: " + dateiTeil(grafik), "Größe: " + std::to_string(get_filesize(grafik)), " ",
        "Text: " + dateiTeil(text),     "Größe: " + std::to_string(get_filesize(text)),   " ",
    };
    // Each checked option adds a blank line and its text, so the summary runs from 8 lines with
    // none checked to 14 with all three.
    const auto option = [&lines](bool checked, const char* line) {
        if (checked) {
            lines.emplace_back(" ");
            lines.emplace_back(line);
        }
    };
    option(optionen.cyphertext, "Text verschlüsseln mit BLOWFISH");
    option(optionen.hochrechnen, "Grafik auf 24 Bit hochrechnen");
    option(optionen.grafikanpassen, "Grafikgröße anpassen ");
    lines.emplace_back(" ");
    lines.emplace_back("Drücken Sie \"Beenden\" oder \"Abbruch\"");
    return lines;
}

bool SteganoAnalyse::BeendenClick(const std::string& grafik, const std::string& text,
                                  const SteganoOptionen& optionen, std::vector<std::string>& log) {
    // ShowNewDib fills these again; cleared here, a failed import cannot leave the former
    // picture's values behind.
    stegoBreite_ = stegoHoehe_ = stegoTiefe_ = 0;
    const std::string teil = dateiTeil(grafik);
    log.push_back("Lade : " + teil);
    log.emplace_back(" ");
    ImportPictureUsingDaVinci(grafik, true);
    // Asked before the test for a missing DIB, so a stop during the import is not logged as a
    // failed load.
    if (host_.stopRequested()) {
        return false;
    }
    if (stegoDib_ == 0) {
        log.push_back(teil + " nicht geladen ");
        log.emplace_back("Abbruch");
        return true;
    }
    log.push_back("Breite : " + std::to_string(stegoBreite_) + " Pixel");
    log.push_back("Höhe   : " + std::to_string(stegoHoehe_) + " Pixel");
    log.push_back("Tiefe  : " + std::to_string(stegoTiefe_) + " Bit");
    log.emplace_back(" ");
    if (stegoTiefe_ < 24) {
        if (!optionen.hochrechnen) {
            log.emplace_back("Anzahl der Farben nicht ausreichend !!");
            log.emplace_back("Keine 24 bit Grafik !!");
            return false;
        }
        log.emplace_back("Hochrechnen auf 24 Bit");
        mache_16mio();
        if (host_.stopRequested()) {
            return false;
        }
        log.emplace_back("");
    }
    // mache_16mio reports no result. When no copy could be made the old depth is still in place,
    // and this second test catches it.
    if (stegoTiefe_ < 24) {
        log.emplace_back("Fehler beim Hochrechnen !!");
        log.emplace_back("Ende...");
        return false;
    }
    // 400 x 300 pixels give 120000 / 8 = 15000 bytes; 640 x 480 would give 38400 and are lowered
    // to 30000.
    stegoKapazitaet_ = steganoKapazitaet(stegoBreite_, stegoHoehe_);
    log.push_back("max. Textgrösse: " + std::to_string(stegoKapazitaet_) + " Bytes");
    log.emplace_back(" ");
    stegoTextGroesse_ = get_filesize(text);
    // The comparison only adds log lines; the return value is the same whether the text fits or
    // not.
    if (stegoTextGroesse_ > stegoKapazitaet_ && !optionen.grafikanpassen) {
        log.emplace_back("Zuwenig Pixel für Text!!");
        log.emplace_back("Keine automatische Anpassung !!");
    }
    return false;
}

// Takes ownership of dib and frees the one held before. Never pass the handle already held: it
// would be freed and then kept.
void SteganoAnalyse::nimm(mem::Handle dib) {
    if (stegoDib_ != 0) {
        mem::GlobalFree(stegoDib_);
    }
    stegoDib_ = dib;
}

void SteganoAnalyse::ImportPictureUsingDaVinci(const std::string& name, bool showErrors) {
    const auto fehler = [&](const char* text) {
        if (showErrors) {
            host_.message(text);
        }
        nimm(0);
    };
    if (!host_.Zugangssperre()) {
        nimm(0);
        return;
    }
    const int type = pictfilter::IPTYPFROMNAME(name.c_str(), 0, 0);
    if (type == pictfilter::kTypeNone) {
        fehler("Unbekannter Dateityp");
        return;
    }
    if (get_filesize(name) == 0) {
        fehler("Datei nicht vorhanden oder leer..");
        return;
    }
    if (test_for_jpg(name) == kJpegWithoutSignature) {
        fehler("Unbekannter Typ bei JPEG");
        host_.processEvents();
        return;
    }
    int flags = kImportFlags;
    if (host_.importOhneFortschritt()) {
        flags |= pictfilter::kImportNoProgress;
    }
    if (host_.jpegInEchtfarben()) {
        flags |= pictfilter::kImportJpegTrueColour;
    }
    const pictfilter::FilterSize size;
    mem::Handle loaded = 0;
    // The handle the import returns belongs to this method. stegoDib_ receives a copy, and the
    // loaded handle is freed below even if the result was not kOk.
    const int result = pictfilter::IPIMPORT(&loaded, 0, 0, name.c_str(), flags, 0, 0, type,
                                            host_.filterWindow(), &size);
    // As on the open roads, a copy that cannot be made counts as a failed
    // import.
    const mem::Handle copy = result == pictfilter::kOk && loaded != 0 ? dib::COPYHANDLE(loaded) : 0;
    if (loaded != 0) {
        mem::GlobalFree(loaded);
    }
    if (copy == 0) {
        // Calls the host directly instead of fehler, because this message appears whatever
        // showErrors says.
        host_.message("Fehler beim Laden ");
        nimm(0);
        return;
    }
    nimm(copy);
    ShowNewDib(stegoDib_);
}

void SteganoAnalyse::ShowNewDib(mem::Handle h) {
    if (h == 0) {
        return;
    }
    stegoBreite_ = stegoHoehe_ = stegoTiefe_ = 0;
    host_.processEvents();
    if (host_.stopRequested()) {
        return;
    }
    dib::BITMAPINFOHEADER header{};
    {
        // The lock covers just the reading of the header; it is released before the preview and
        // the events run.
        const mem::Lock lock(h);
        if (!lock || !dib::DIBINFO(h, &header)) {
            host_.beep();
            host_.message("Fehler bei Lock.Bitte nochmal versuchen !!");
            return;
        }
    }
    stegoBreite_ = header.biWidth;
    stegoHoehe_ = header.biHeight;
    stegoTiefe_ = header.biBitCount;
    host_.showPreview(h);
    host_.processEvents();
}

void SteganoAnalyse::mache_16mio() {
    if (stegoDib_ == 0) {
        host_.beep();
        return;
    }
    // The size comes from the fields, so ShowNewDib must have read this DIB before.
    const mem::Handle neu = host_.truecolor_kopie(stegoDib_, stegoBreite_, stegoHoehe_);
    if (neu == 0) {
        return;
    }
    // The old DIB is the source of the conversion and may be freed only now that the copy exists.
    nimm(neu);
    ShowNewDib(stegoDib_);
}

// May be called repeatedly, as the destructor does once more: nimm leaves 0 behind, and 0 is not
// freed.
void SteganoAnalyse::FormClose() { nimm(0); }

} // namespace bildax::filetools
