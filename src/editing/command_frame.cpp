/*
 * Makes 24-bit copies of a picture and puts finished pictures into the form. The form is touched
 * only once a complete DIB exists, so a failed step leaves it unchanged.
 */
#include "editing/command_frame.h"

#include "platform/dib/dib.h"
#include "shell/main_window.h"

namespace bildax::editing {

mem::Handle truecolor_kopie(mem::Handle dib, int breite, int hoehe) {
    const mem::Handle n = dib::CREATEDIB(breite, hoehe, 24);
    if (n == 0) {
        return 0;
    }
    // The null callback makes this a plain copy, and any answer other than 0 is a failure.
    if (dib::TRANSFORMDIB(dib, n, 0, 0, nullptr, 0, 0, -1, -1) != 0) {
        // A blank picture in place of the real one would lose it.
        mem::GlobalFree(n);
        return 0;
    }
    return n;
}

void nimm_ergebnis(shell::TSDIAppForm& form, mem::Handle r) {
    if (r == 0) {
        return;
    }
    form.showNewPicture(r);
}

bool in_truecolor(shell::TSDIAppForm& form) {
    const mem::Handle n =
        truecolor_kopie(form.bild.aktDib, form.bild.dibBreite, form.bild.dibHoehe);
    if (n == 0) {
        return false;
    }
    // From here the form holds n, so it must not be freed here.
    form.takePicture(n);
    return true;
}

} // namespace bildax::editing
