#include "platform/sharedlib/shared_library.h"

#include <dlfcn.h>

namespace bildax::sharedlib {

// Every symbol now, and none of them for the libraries loaded later.
SharedLibrary::SharedLibrary(const std::string& file)
    : handle_(::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
    }
}

void* SharedLibrary::symbol(const char* name) const {
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

} // namespace bildax::sharedlib
