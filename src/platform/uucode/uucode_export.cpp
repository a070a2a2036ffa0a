// The uudecoding library's entry points, loaded by the viewer at start:
// UUDECODE decodes beside the encoded file and replaces a file of the
// decoded name; UUDECODE_NOREPLACE never replaces one and tells whether it
// holds the same bytes. Results as in uucode_results.h.
#include "platform/uucode/uudecode.h"

namespace {

int guarded(const char* uuename, int (*decodeEntry)(const std::string&)) {
    if (uuename == nullptr || *uuename == '\0') {
        return bildax::uucode::kCannotRead;
    }
    try {
        return decodeEntry(uuename);
    } catch (...) {
        // Nothing may leave the library; a failure is reported as one.
        return bildax::uucode::kCannotWrite;
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int UUDECODE(const char* uuename) {
    return guarded(uuename, bildax::uucode::decodeFile);
}

extern "C" __attribute__((visibility("default"))) int UUDECODE_NOREPLACE(const char* uuename) {
    return guarded(uuename, bildax::uucode::decodeFileNoReplace);
}
