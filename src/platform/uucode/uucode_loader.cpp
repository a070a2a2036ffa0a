#include "platform/uucode/uucode_loader.h"

#include "platform/sharedlib/shared_library.h"

#include <memory>

namespace bildax::uucode {
namespace {

using DecodeEntry = int (*)(const char*);

std::unique_ptr<sharedlib::SharedLibrary> library;
DecodeEntry entry = nullptr;
DecodeEntry noReplaceEntry = nullptr;

} // namespace

bool uucode_laden(const std::string& programFolder) {
    uucode_entladen();
    // Only the program's own folder is searched, never the system's library
    // path, so no other library of that name can be slipped in.
    std::string path = programFolder;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += "libuucode.so";
    library = std::make_unique<sharedlib::SharedLibrary>(path);
    entry = library->entry<DecodeEntry>("UUDECODE");
    noReplaceEntry = library->entry<DecodeEntry>("UUDECODE_NOREPLACE");
    if (entry == nullptr || noReplaceEntry == nullptr) {
        uucode_entladen();
        return false;
    }
    return true;
}

void uucode_entladen() {
    entry = nullptr;
    noReplaceEntry = nullptr;
    library.reset();
}

bool uudecodeAvailable() { return entry != nullptr; }

// -1 lies outside the library's own results, 0 to 7.
int callUudecode(const char* uuename) { return entry != nullptr ? entry(uuename) : -1; }

int callUudecodeNoReplace(const char* uuename) {
    return noReplaceEntry != nullptr ? noReplaceEntry(uuename) : -1;
}

} // namespace bildax::uucode
