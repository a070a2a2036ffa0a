// The uudecoding library's one entry point, loaded by the viewer at start.
#include "platform/uucode/uudecode.h"

extern "C" __attribute__((visibility("default"))) int UUDECODE(const char* uuename) {
    if (uuename == nullptr || *uuename == '\0') {
        return bildax::uucode::kCannotRead;
    }
    try {
        return bildax::uucode::decodeFile(uuename);
    } catch (...) {
        // Nothing may leave the library; a failure is reported as one.
        return bildax::uucode::kCannotWrite;
    }
}
