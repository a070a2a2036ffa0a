/*
 * Answers commands and picture operations from the depth that Scope counts, and holds one
 * postponed request until that depth is zero.
 */
#include "shell/picture_work.h"

#include "platform/ui/interaction.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace bildax::shell {

bool PictureWork::refuse() const {
    // Tested first, so once ended_ is set a refusal stays silent even while work runs.
    if (ended_) {
        return true;
    }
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

void PictureWork::afterWork(std::function<void()> then) {
    afterWork_ = std::move(then);
    if (!running()) {
        runAfterWork();
    }
}

void PictureWork::runAfterWork() {
    // Taken out first: the request may start work of its own.
    const std::function<void()> then = std::move(afterWork_);
    // A moved-from std::function has an unspecified value; without this reset the next outermost
    // Scope could run the request again.
    afterWork_ = nullptr;
    if (then) {
        then();
    }
}

} // namespace bildax::shell
