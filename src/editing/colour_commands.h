// The colour commands of the Edit menu and the function bar: invert, colour
// shares, brightness, white balance from a picked pixel, and a border. Each
// makes a new 24-bit picture through its per-pixel callback
// (editing/core/pixel_callbacks.h) inside the edit command frame; which
// frame steps each takes is its own:
//
//   Invertieren1Click      beep without a picture; lock, snapshot, transform
//   RGB1Click, mRGB        dialog; all offsets 0: nothing; else as invert
//   Helligkeit1Click, ...  dialog; lock and snapshot also for offset 0
//   Weiabgleich1Click      the instruction only
//   Weissabgleich1Click    offsets from the picked pixel, then as invert
//   Umrandung1Click        dialog also without a picture, then the beep;
//                          lock and snapshot also for no border
#pragma once

#include "platform/dib/dib.h"

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::editing {

class EditCommands;

// The instruction of "&Weißabgleich".
extern const char* const kWeissabgleichHinweis;

class ColourCommands {
public:
    ColourCommands(shell::TSDIAppForm& form, EditCommands& edit);
    ~ColourCommands();
    ColourCommands(const ColourCommands&) = delete;
    ColourCommands& operator=(const ColourCommands&) = delete;

    void Invertieren1Click();   // "Invertieren"; grbutton8
    void RGB1Click();           // "&RGB..."; grbutton7
    void Helligkeit1Click();    // "Helligkeit..."; grbutton9
    void Weiabgleich1Click();   // "&Weißabgleich"
    void Weissabgleich1Click(); // "Weissabgleich" of the picture's popup menu
    void Umrandung1Click();     // "Umrandung..."

    // The work after the dialogs, on the shown picture.
    void mRGB();
    void mHelligkeit();
    void mweissab();

private:
    // The shown picture through the callback into a new 24-bit picture.
    mem::Handle transform(dib::PixelCallback callback) const;

    shell::TSDIAppForm& form_;
    EditCommands& edit_;
};

} // namespace bildax::editing
