// Binds a part's handlers to the main window's menu items and buttons by
// name, from a table of names and member functions.
#pragma once

#include "shell/main_window.h"

#include <cstddef>
#include <utility>

namespace bildax::editing {

template <class Part> using Befehl = std::pair<const char*, void (Part::*)()>;

template <class Part, std::size_t N>
void verbinde(shell::TSDIAppForm& form, Part& part, const Befehl<Part> (&befehle)[N]) {
    for (const Befehl<Part>& befehl : befehle) {
        const auto handler = befehl.second; // a copy: lambdas cannot capture bindings
        form.connectCommand(befehl.first, [&part, handler] { (part.*handler)(); });
    }
}

} // namespace bildax::editing
