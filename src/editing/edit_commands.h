// The picture commands of the Edit menu and the function bar that hand the
// shown picture to the DIB library and show what it returns, the undo
// command, and the command frame they all run in:
//
//   1. picture test (a beep without a picture, or silence),
//   2. the command's dialog, which may end it,
//   3. sperre_alles (not for "&16 Farben"),
//   4. save_dib: the undo snapshot, taken for every command that got here,
//   5. the library call,
//   6. its result taken as the new picture (0: the picture stays),
//   7. gib_frei on every path that locked.
//
// While a command works, pending messages run (inside ShowNewDib), and the
// menus stay usable: a command that would replace the picture is refused
// meanwhile with a beep (shell::PictureWork).
#pragma once

#include "platform/globalmem/global_memory.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace bildax::shell {
class TSDIAppForm;
class PictureWork;
} // namespace bildax::shell

namespace bildax::editing {

// What a command does without a picture.
enum class OhneBild { Piepen, Still };
// Whether a command takes the work lock.
enum class Sperre { Ja, Nein };

// Cube levels and optimised colours of a row of the colour-reduction table.
struct DitherStufe {
    int wuerfel;
    int optimiert;
};
// The row of a level 0..6 of the colour-reduction dialog (nullopt for any
// other level).
std::optional<DitherStufe> ditherStufe(int level);

// The blur kernel, row by row (weights summing to 256), and a tenth word 0.
inline constexpr std::array<std::int16_t, 10> kWeichMatrix = {0, 32, 0, 32, 128, 32, 0, 32, 0, 0};

class EditCommands {
public:
    explicit EditCommands(shell::TSDIAppForm& form);

    // ---- The commands (menu item; function-bar button)
    void N90GradUhrzeigersinn1Click();  // "&90 Grad Uhrzeigersinn"
    void N90GradGegenuhrzeiger1Click(); // "9&0 Grad Gegenuhrzeigersinn"
    void BeliebigeWinkel1Click();       // "&Beliebige Winkel..."; grbutton1
    void Kippen1Click();                // "&Kippen": a half turn
    void Spiegeln1Click();              // "S&piegeln"; grbutton3
    void Gre1Click();                   // "&Größe..."; grbutton2
    void Scharfzeichnen1Click();
    void Weichzeichnen1Click();
    void Graustufen1Click();    // "Graust&ufen"
    void mnuDitherTo4Click();   // "&16 Farben"; grbutton4
    void mnuDitherTo256Click(); // "&256 Farben..."; grbutton5
    void N16MioFarben1Click();  // "16 &Mio Farben"; grbutton6
    void Rckgngig1Click();      // "&Rückgängig"

    // The frames of the free rotation and of the resize, after their dialogs.
    void mRotateDib(int angle, std::uint32_t colour);
    void mGroesse();
    // The steps of "16 &Mio Farben" for callers without a menu item.
    void mache_16mio();

    // ---- The frame, for every command that changes the picture
    // Steps 1 to 7 around `aufruf`, which returns the library's result;
    // refused while other work on the picture runs.
    void befehl(OhneBild ohneBild, Sperre sperre, const std::function<mem::Handle()>& aufruf);
    // Steps 3 to 7, for a command that passed its picture test and dialog.
    void rahmen(Sperre sperre, const std::function<mem::Handle()>& aufruf);

    // The blur kernel, set when the main window is first shown.
    std::array<std::int16_t, 10> weichMatrix{};

private:
    // [Drehen] Farbe, read at each fixed rotation.
    std::uint32_t drehFarbe() const;
    mem::Handle dreheUm(int angle) const;

    shell::TSDIAppForm& form_;
    shell::PictureWork& work_;
};

} // namespace bildax::editing
