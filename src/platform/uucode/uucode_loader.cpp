/*
 * Holds the library handle and its two entries as one binding: after uucode_laden either all three
 * are set or all are null. The call functions test their pointer first, so they may be used
 * without a binding.
 */
#include "platform/uucode/uucode_loader.h"

#include <dlfcn.h>

namespace bildax::uucode {
namespace {

using DecodeEntry = int (*)(const char*);

void* library = nullptr;
DecodeEntry entry = nullptr;
DecodeEntry noReplaceEntry = nullptr;

} // namespace

bool uucode_laden(const std::string& programFolder) {
    uucode_entladen();
    // Only the program's own folder is searched, never the system's library
    // path, so no other library of that name can be slipped in.
    std::string path = programFolder;
    // An empty folder gives "/libuucode.so". The slash matters: dlopen searches the library path
    // for a name without one.
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += "libuucode.so";
    // RTLD_NOW makes unresolved symbols fail here instead of at the first decode.
    library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    entry = reinterpret_cast<DecodeEntry>(::dlsym(library, "UUDECODE"));
    noReplaceEntry = reinterpret_cast<DecodeEntry>(::dlsym(library, "UUDECODE_NOREPLACE"));
    if (entry == nullptr || noReplaceEntry == nullptr) {
        uucode_entladen();
        return false;
    }
    return true;
}

void uucode_entladen() {
    // The entries point into the library, so they are cleared before it is closed. A second call
    // finds nothing to do.
    entry = nullptr;
    noReplaceEntry = nullptr;
    if (library != nullptr) {
        ::dlclose(library);
        library = nullptr;
    }
}

bool uudecodeAvailable() { return entry != nullptr; }

// -1 lies outside the library's own results, 0 to 7.
int callUudecode(const char* uuename) { return entry != nullptr ? entry(uuename) : -1; }

int callUudecodeNoReplace(const char* uuename) {
    return noReplaceEntry != nullptr ? noReplaceEntry(uuename) : -1;
}

} // namespace bildax::uucode
