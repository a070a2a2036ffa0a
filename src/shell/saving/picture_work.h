// How a new handle becomes the shown picture, and the work on the shown
// picture that lets pending messages run (the display of a new picture
// inside a command, a per-pixel transform, a save dialog).
// Menus and their shortcuts stay usable while such work runs, so a command
// chosen meanwhile would run inside it; a command that frees or replaces
// the picture is refused then (with a beep), because the running work still
// reads the picture or is about to replace it itself.
#pragma once

#include "common/picture_state.h"
#include "platform/dib/dib.h"
#include "platform/ui/interaction.h"
#include "shell/main_window.h"

namespace bildax::shell {

// r becomes the picture: the old aktDib is freed, aktDib := a copy of r, and
// r is freed. Not shown. When no copy can be made, r itself is kept rather
// than the picture lost.
inline void setze_aktDib(PictureState& bild, mem::Handle r) {
    if (bild.aktDib != 0) {
        mem::GlobalFree(bild.aktDib);
    }
    const mem::Handle copy = dib::COPYHANDLE(r);
    if (copy != 0) {
        mem::GlobalFree(r);
        bild.aktDib = copy;
    } else {
        bild.aktDib = r;
    }
}

class PictureWork {
public:
    explicit PictureWork(TSDIAppForm& /*form*/) {}

    // The one instance of the window, attached the first time it is asked for.
    static PictureWork& of(TSDIAppForm& form) {
        if (PictureWork* work = form.part<PictureWork>()) {
            return *work;
        }
        return form.attach<PictureWork>();
    }

    bool running() const { return depth_ > 0; }

    // For a command that frees or replaces the picture, before it does
    // anything: true (after a beep) when other work on the picture runs and
    // the command must end.
    bool refuse() const {
        if (running()) {
            ui::interaction().beep();
            return true;
        }
        return false;
    }

    // Marks work on the picture for its lifetime; scopes nest.
    class Scope {
    public:
        explicit Scope(PictureWork& work) : work_(work) { ++work_.depth_; }
        ~Scope() { --work_.depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PictureWork& work_;
    };

private:
    int depth_ = 0;
};

} // namespace bildax::shell
