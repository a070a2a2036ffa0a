// The per-pixel callbacks of the colour commands (invert, colour shares,
// brightness, white balance, border), the program-wide values that the
// dialogs and the pixel read-out set for them, and the colour transform that
// runs one of them over the shown picture.
//
// A callback answers code 4 with the new colour of one pixel (0x00BBGGRR)
// and code 3 by letting the window's pending events run; any other code gets
// the colour back unchanged. While a transform runs, the callbacks read a
// copy of the program-wide values fixed when it started (FesteWerte), so
// that events run at code 3 (a dialog, the File menu's open, the read-out)
// cannot change a picture half way. With that copy they are pure functions
// of their arguments, and the DIB library may call them on several threads.
#pragma once

#include "common/colour_offsets.h"
#include "platform/dib/dib.h"

#include <array>
#include <cstdint>

namespace bildax::editing {

// Red, green and blue of 8 bits each.
struct Kanaele {
    std::uint8_t rot = 0;
    std::uint8_t gruen = 0;
    std::uint8_t blau = 0;
    bool operator==(const Kanaele&) const = default;
};

// Border widths in pixels (0 = no strip on that edge).
struct Randbreiten {
    int links = 0;
    int rechts = 0;
    int unten = 0;
    int oben = 0;
    bool operator==(const Randbreiten&) const = default;
};

// ---- Program-wide values (0 at start, kept until changed). rgbDelta and
// hellDelta live in common/colour_offsets.h, since the open road resets them.

// Offsets of the white balance; set from mausPixel when it is chosen.
inline Kanaele weissOffset{};
// The pixel last under the mouse in the picture; all 0 when it was outside.
inline Kanaele mausPixel{};
// Set by the border dialog: Ok sets both, Abbruch clears the widths.
inline Randbreiten randBreiten{};
inline std::uint32_t randFarbe = 0;

// ---- The callbacks (the program's exported entry points 1 to 5)
inline constexpr int kCodeFortschritt = 3;
inline constexpr int kCodePixel = 4;

// 255 minus each channel.
std::uint32_t cbInvertieren(int code, std::int32_t* position, std::uint16_t, std::uint16_t,
                            std::uint32_t colour);
// Each channel plus its rgbDelta, limited to 0..255.
std::uint32_t cbRGB(int code, std::int32_t* position, std::uint16_t, std::uint16_t,
                    std::uint32_t colour);
// Each channel plus hellDelta, limited to 0..255.
std::uint32_t cbHelligkeit(int code, std::int32_t* position, std::uint16_t, std::uint16_t,
                           std::uint32_t colour);
// Each channel plus its weissOffset, wrapping round at 256.
std::uint32_t cbWeissab(int code, std::int32_t* position, std::uint16_t, std::uint16_t,
                        std::uint32_t colour);
// randFarbe (all 32 bits) for a pixel in a border strip, else the colour as
// it came: left width w != 0 and x <= w, right width w != 0 and
// x >= dibBreite - w, top width w != 0 and y <= w, bottom width w != 0 and
// y >= dibHoehe - w (signed compares; x and y as the library passes them,
// y = 0 at the top row).
std::uint32_t cbUmrandung(int code, std::int32_t* position, std::uint16_t, std::uint16_t,
                          std::uint32_t colour);

// What code 3 runs: the window's pending events. Set by the window side at
// start; nothing until then.
void setze_ereignisschleife(void (*ereignisse_laufen_lassen)());

// ---- The values a running transform reads

struct Transformwerte {
    std::array<int, 3> rgbDelta{};
    int hellDelta = 0;
    Kanaele weissOffset{};
    Randbreiten randBreiten{};
    std::uint32_t randFarbe = 0;
    int dibBreite = 0;
    int dibHoehe = 0;
};

// The program-wide values as they stand, with the size of the picture.
Transformwerte aktuelle_werte(int dibBreite, int dibHoehe);

// For its lifetime the callbacks read `werte` and nothing else. One at a
// time: while one exists, aktiv() is true and farbtransform refuses.
class FesteWerte {
public:
    explicit FesteWerte(const Transformwerte& werte);
    ~FesteWerte();
    FesteWerte(const FesteWerte&) = delete;
    FesteWerte& operator=(const FesteWerte&) = delete;

    static bool aktiv();
};

// A new 24-bit DIB of breite x hoehe filled from quelle through callback,
// with the program-wide values fixed as they stand at the start. 0 when the
// blank DIB cannot be made, when the transform fails (a blank picture in
// place of the real one would lose it), or when another colour transform is
// running (inside its code-3 events).
mem::Handle farbtransform(mem::Handle quelle, int breite, int hoehe, dib::PixelCallback callback);

// The white-balance offsets for a picked pixel: 255 minus each channel, so
// that the picked colour becomes pure white.
Kanaele weissOffset_fuer(Kanaele gewaehlt);

} // namespace bildax::editing
