// The guard around work on a picture: the main window's (form.work()) for
// the shown picture; a dialog that holds a picture of its own and works on
// it while messages run (the steganography wizard) keeps one of its own.
//
// Work on the picture may let pending messages run (the display of a new
// picture, a per-pixel transform, a save dialog, the open roads). Menus and
// their shortcuts stay usable meanwhile, so a command chosen then would run
// inside that work. A command that frees or replaces the picture or the undo
// copy, or reads the picture while letting messages run, therefore starts
// with refuse() and then holds a Scope for as long as it works on the
// picture; the main window's picture operations (takePicture, save_dib,
// leere_Anzeige, ...) run only inside a Scope.
#pragma once

#include <functional>

namespace bildax::shell {

class PictureWork {
public:
    bool running() const { return depth_ > 0; }

    // For a command, before it does anything: true (after a beep) when other
    // work on the picture runs and the command must end; true without a beep
    // once the window has closed.
    bool refuse() const;

    // The window has closed and freed the picture: every later command is
    // refused, also one whose dialog was open across the close.
    void end() { ended_ = true; }

    // Throws std::logic_error when no work on the picture is marked: the
    // picture operations are used only inside a Scope.
    void require(const char* operation) const;

    // Runs `then` once no work on the picture runs: at once when none runs,
    // else when the outermost Scope ends. For what must not happen under
    // running work (closing the window); a second request replaces the first.
    void afterWork(std::function<void()> then);

    // Marks work on the picture for its lifetime. Scopes nest: a road that
    // another piece of work calls directly (the container reader's open of
    // what it deciphered) continues the caller's work.
    // The outermost scope's end runs what afterWork() asked for, inside its
    // destructor: that must not throw.
    class Scope {
    public:
        explicit Scope(PictureWork& work) : work_(work) { ++work_.depth_; }
        ~Scope() {
            if (--work_.depth_ == 0) {
                work_.runAfterWork();
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PictureWork& work_;
    };

private:
    void runAfterWork();

    int depth_ = 0;
    bool ended_ = false;
    std::function<void()> afterWork_;
};

} // namespace bildax::shell
