// The steganography wizard's work without its window: the summary of the
// last page, the wizard's own import of the picture, the conversion to 24
// bits and the analysis that logs how much text the picture could carry.
// Nothing is written, embedded, enciphered or deleted.
#pragma once

#include "platform/globalmem/global_memory.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bildax::pictfilter {
class FilterWindow;
}

namespace bildax::filetools {

// What the analysis needs from the wizard's window. The wizard implements
// it; tests implement it with a recording fake.
class SteganoHost {
public:
    virtual ~SteganoHost() = default;

    // The access gate of the open roads; false: the picture is not loaded.
    virtual bool Zugangssperre() = 0;
    // A modal message box with an OK button.
    virtual void message(std::string_view text) = 0;
    virtual void beep() = 0;
    // Lets pending window messages run.
    virtual void processEvents() = 0;
    // Shows the DIB (which stays the caller's) in the preview.
    virtual void showPreview(mem::Handle dib) = 0;
    // The program's true-colour conversion: a new 24-bit DIB of the given
    // size filled from dib, or 0.
    virtual mem::Handle truecolor_kopie(mem::Handle dib, int breite, int hoehe) = 0;
    // [Import] Nogauge and [JPEG] Dither.
    virtual bool importOhneFortschritt() const = 0;
    virtual bool jpegInEchtfarben() const = 0;
    // The window the picture filter library shows its progress on.
    virtual pictfilter::FilterWindow* filterWindow() = 0;
    // The wizard is to close (asked while events ran): the analysis stops.
    virtual bool stopRequested() const = 0;
};

// The three options that change or show what the analysis does.
struct SteganoOptionen {
    bool cyphertext = true;
    bool hochrechnen = true;
    bool grafikanpassen = true;
};

// The file part of a name as the user typed it: the text after its last '/'.
std::string dateiTeil(std::string_view name);

// The lines the last page shows before the analysis: both files with their
// sizes, a line for each checked option, and what to press.
std::vector<std::string> zusammenfassung(const std::string& grafik, const std::string& text,
                                         const SteganoOptionen& optionen);

// The wizard's state, kept from one opening to the next. Owns stegoDib.
class SteganoAnalyse {
public:
    explicit SteganoAnalyse(SteganoHost& host) : host_(host) {}
    ~SteganoAnalyse() { FormClose(); }
    SteganoAnalyse(const SteganoAnalyse&) = delete;
    SteganoAnalyse& operator=(const SteganoAnalyse&) = delete;

    // The analysis of "&Beenden": loads `grafik`, logs its size and depth,
    // converts it to 24 bits when asked, logs the capacity and compares it
    // with the size of the file `text`. Each line goes to `log`. Returns
    // whether "&Beenden" stays enabled (only when the picture was not
    // loaded, so the analysis can be run again). When the host asks to stop
    // while events run (a message, the import's progress, the display), the
    // analysis ends after that step and logs nothing more; stegoDib stays
    // held until FormClose.
    bool BeendenClick(const std::string& grafik, const std::string& text,
                      const SteganoOptionen& optionen, std::vector<std::string>& log);

    // Loads the picture file into stegoDib through the access gate and the
    // picture filter library, with the main import's checks and messages
    // ("Fehler beim Laden " also when showErrors is false). Whenever the
    // file is not loaded, stegoDib is freed and 0.
    void ImportPictureUsingDaVinci(const std::string& name, bool showErrors);
    // Takes size and depth of h and shows it in the preview (neither when a
    // stop is asked while it lets events run first).
    void ShowNewDib(mem::Handle h);
    // Replaces stegoDib by a 24-bit copy (the program's true-colour
    // conversion); unchanged when no copy can be made. Beeps without one.
    void mache_16mio();
    // Frees stegoDib.
    void FormClose();

    mem::Handle stegoDib() const { return stegoDib_; }
    std::int32_t stegoBreite() const { return stegoBreite_; }
    std::int32_t stegoHoehe() const { return stegoHoehe_; }
    std::int32_t stegoTiefe() const { return stegoTiefe_; }
    std::int64_t stegoTextGroesse() const { return stegoTextGroesse_; }
    std::int32_t stegoKapazitaet() const { return stegoKapazitaet_; }

private:
    void nimm(mem::Handle dib);

    SteganoHost& host_;
    mem::Handle stegoDib_ = 0;
    std::int32_t stegoBreite_ = 0;
    std::int32_t stegoHoehe_ = 0;
    std::int32_t stegoTiefe_ = 0;
    std::int64_t stegoTextGroesse_ = 0;
    std::int32_t stegoKapazitaet_ = 0;
};

} // namespace bildax::filetools
