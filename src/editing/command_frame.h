// The pieces of the edit command frame that every command changing the
// shown picture shares: taking a library result as the new picture and the
// conversion to true colour.
#pragma once

#include "platform/globalmem/global_memory.h"

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::editing {

// A new 24-bit DIB of breite x hoehe filled with every pixel of dib (no
// callback). 0 when the blank DIB cannot be made or the pixels cannot be
// copied into it.
mem::Handle truecolor_kopie(mem::Handle dib, int breite, int hoehe);

// A library result as the new picture: 0 leaves the picture as it is;
// otherwise r replaces aktDib (which is freed) and ShowNewDib shows it. Runs
// inside the command's work on the picture.
void nimm_ergebnis(shell::TSDIAppForm& form, mem::Handle r);

// The true-colour conversion of the shown picture: aktDib becomes a 24-bit
// copy of itself of the size dibBreite x dibHoehe, not shown. False when the
// blank DIB cannot be made; the picture then stays as it was.
bool in_truecolor(shell::TSDIAppForm& form);

} // namespace bildax::editing
