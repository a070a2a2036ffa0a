/*
 * Computes new pixel colours and runs such a computation over a whole picture. farbtransform()
 * makes the target DIB, copies the program-wide values into laufend through a FesteWerte object
 * and passes the callback to the library, which calls it with a code and a colour. The callbacks
 * take their settings from laufend alone, so that object must exist for the whole run; without it
 * they would see zeros.
 */
#include "editing/core/pixel_callbacks.h"

#include <algorithm>

namespace bildax::editing {
namespace {

// What the callbacks read; written only while no transform runs.
Transformwerte laufend;
// Kept apart from the values, since a valid set may be all 0 and could not show that a transform
// is running.
bool festgelegt = false;
void (*ereignisse)() = nullptr;

// Red is the low byte: 0x00FF8040 splits into red 64, green 128 and blue 255.
inline int rot(std::uint32_t c) { return static_cast<int>(c & 0xFFu); }
inline int gruen(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFFu); }
inline int blau(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFFu); }

inline std::uint32_t farbe(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16);
}

// A channel plus an offset in signed 16-bit arithmetic, limited to 0..255.
inline int begrenzt(int kanal, int delta) {
    // 250 + 20 gives 255 and 10 - 30 gives 0. A sum above 32767 turns negative in 16 bits and so
    // ends at 0, not 255.
    const auto summe = static_cast<std::int16_t>(kanal + delta);
    return std::clamp<int>(summe, 0, 255);
}

// Codes 3 and others; true when the caller answers with the colour as it is.
inline bool keinPixel(int code) {
    if (code == kCodePixel) {
        return false;
    }
    // The events run here may start another command; farbtransform() then answers it with 0
    // because the values are still fixed.
    if (code == kCodeFortschritt && ereignisse != nullptr) {
        ereignisse();
    }
    return true;
}

} // namespace

std::uint32_t cbInvertieren(int code, std::int32_t*, std::uint16_t, std::uint16_t,
                            std::uint32_t colour) {
    if (keinPixel(code)) {
        return colour;
    }
    return farbe(255 - rot(colour), 255 - gruen(colour), 255 - blau(colour));
}

std::uint32_t cbRGB(int code, std::int32_t*, std::uint16_t, std::uint16_t, std::uint32_t colour) {
    if (keinPixel(code)) {
        return colour;
    }
    const std::array<int, 3>& d = laufend.rgbDelta;
    return farbe(begrenzt(rot(colour), d[0]), begrenzt(gruen(colour), d[1]),
                 begrenzt(blau(colour), d[2]));
}

std::uint32_t cbHelligkeit(int code, std::int32_t*, std::uint16_t, std::uint16_t,
                           std::uint32_t colour) {
    if (keinPixel(code)) {
        return colour;
    }
    const int d = laufend.hellDelta;
    return farbe(begrenzt(rot(colour), d), begrenzt(gruen(colour), d), begrenzt(blau(colour), d));
}

std::uint32_t cbWeissab(int code, std::int32_t*, std::uint16_t, std::uint16_t,
                        std::uint32_t colour) {
    if (keinPixel(code)) {
        return colour;
    }
    const Kanaele& o = laufend.weissOffset;
    // farbe() only shifts, so a carry left unmasked would spill into the next channel: 200 + 100
    // is 300 and is stored as 44.
    return farbe((rot(colour) + o.rot) & 0xFF, (gruen(colour) + o.gruen) & 0xFF,
                 (blau(colour) + o.blau) & 0xFF);
}

std::uint32_t cbUmrandung(int code, std::int32_t* position, std::uint16_t, std::uint16_t,
                          std::uint32_t colour) {
    if (keinPixel(code)) {
        return colour;
    }
    const int x = position[0];
    const int y = position[1];
    const Randbreiten& r = laufend.randBreiten;
    // The tests for 0 matter at the left and top: without them a missing left strip would still
    // colour x = 0, since 0 <= 0 holds. Where strips meet in a corner, one match is enough.
    const bool imRand =
        (r.links != 0 && x <= r.links) || (r.rechts != 0 && x >= laufend.dibBreite - r.rechts) ||
        (r.oben != 0 && y <= r.oben) || (r.unten != 0 && y >= laufend.dibHoehe - r.unten);
    return imRand ? laufend.randFarbe : colour;
}

void setze_ereignisschleife(void (*ereignisse_laufen_lassen)()) {
    ereignisse = ereignisse_laufen_lassen;
}

// A plain copy, so a value changed later takes effect only in the next transform.
Transformwerte aktuelle_werte(int dibBreite, int dibHoehe) {
    Transformwerte w;
    w.rgbDelta = rgbDelta;
    w.hellDelta = hellDelta;
    w.weissOffset = weissOffset;
    w.randBreiten = randBreiten;
    w.randFarbe = randFarbe;
    w.dibBreite = dibBreite;
    w.dibHoehe = dibHoehe;
    return w;
}

FesteWerte::FesteWerte(const Transformwerte& werte) {
    laufend = werte;
    festgelegt = true;
}

FesteWerte::~FesteWerte() {
    laufend = {};
    festgelegt = false;
}

bool FesteWerte::aktiv() { return festgelegt; }

mem::Handle farbtransform(mem::Handle quelle, int breite, int hoehe, dib::PixelCallback callback) {
    // With their values fixed for the whole transform, the callbacks are
    // pure functions of their arguments.
    static const bool angemeldet = [] {
        // Runs once per process. A callback added to this list must not write shared state while
        // it computes a pixel, as several threads may be inside it.
        for (const dib::PixelCallback cb :
             {cbInvertieren, cbRGB, cbHelligkeit, cbWeissab, cbUmrandung}) {
            dib::DeclareThreadSafeCallback(cb);
        }
        return true;
    }();
    (void)angemeldet;
    // Comes before any allocation or copy. A second FesteWerte would overwrite the running
    // transform's values, and its destructor would reset them to 0 half way through the picture.
    if (FesteWerte::aktiv()) {
        return 0;
    }
    const mem::Handle neu = dib::CREATEDIB(breite, hoehe, 24);
    if (neu == 0) {
        return 0;
    }
    // Has to be a named object: a temporary would be destroyed at the end of this statement,
    // before the first pixel.
    const FesteWerte werte(aktuelle_werte(breite, hoehe));
    if (dib::TRANSFORMDIB(quelle, neu, 0, 0, callback, 0, 0, -1, -1) != 0) {
        mem::GlobalFree(neu);
        return 0;
    }
    return neu;
}

// A picked (250, 240, 200) gives (5, 15, 55). Brighter channels elsewhere wrap in cbWeissab: red
// 252 + 5 becomes 1.
Kanaele weissOffset_fuer(Kanaele gewaehlt) {
    return {static_cast<std::uint8_t>(255 - gewaehlt.rot),
            static_cast<std::uint8_t>(255 - gewaehlt.gruen),
            static_cast<std::uint8_t>(255 - gewaehlt.blau)};
}

} // namespace bildax::editing
