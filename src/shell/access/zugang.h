// The access password of the running program: its state is set up from the
// settings when the main window is first shown, and the gate Zugangssperre
// runs at the start of both open roads.
#pragma once

#include "common/access_password.h"

#include <string>

namespace bildax::shell {

class TSDIAppForm;

class Zugang {
public:
    // Fills the first step of the main window's first showing.
    explicit Zugang(TSDIAppForm& form);

    // Start-up set-up from [DDE] Suchen; a destroyed entry is reported and
    // leaves the gate locked for the whole run.
    void einrichten();

    // True when the open may go on; while closed, asks for the password.
    bool Zugangssperre();

    AccessGate::State state() const { return gate_.state(); }

private:
    TSDIAppForm& form_;
    AccessGate gate_;
};

} // namespace bildax::shell
