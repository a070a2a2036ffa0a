/*
 * Turns the nesting depth that Scope keeps into two reactions: a command arriving while work runs
 * gets a beep and true, and a picture operation called with no Scope alive gets an exception
 * naming it.
 */
#include "shell/picture_work.h"

#include "platform/ui/interaction.h"

#include <stdexcept>
#include <string>

namespace bildax::shell {

bool PictureWork::refuse() const {
    if (running()) {
        ui::interaction().beep();
        return true;
    }
    return false;
}

void PictureWork::require(const char* operation) const {
    if (!running()) {
        throw std::logic_error(std::string(operation) + " outside work on the picture");
    }
}

} // namespace bildax::shell
