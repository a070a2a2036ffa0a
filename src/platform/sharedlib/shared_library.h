// A shared library bound while the program runs rather than when it is
// loaded: for libraries that a start does not need (each library bound at
// load time costs every start its loading and the look-up of its symbols),
// and for optional ones that may be missing. Its entries are looked up by
// name.
#pragma once

#include <string>

namespace bildax::sharedlib {

class SharedLibrary {
public:
    // Binds `file`: a name with a "/" is that file only; a name without one
    // is searched for as the system searches for libraries. Not bound when
    // it cannot be found or loaded.
    explicit SharedLibrary(const std::string& file);
    // Releases the library: its entries are invalid afterwards.
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool bound() const { return handle_ != nullptr; }

    // The entry `name` as a function pointer of type F; nullptr when the
    // library is not bound or has no such entry.
    template <class F> F entry(const char* name) const { return reinterpret_cast<F>(symbol(name)); }

private:
    void* symbol(const char* name) const;

    void* handle_ = nullptr;
};

// Looks up the entries of a table one after another and remembers whether
// any was missing, so that a table is used whole or not at all.
class Entries {
public:
    explicit Entries(const SharedLibrary& library) : library_(library) {}

    template <class F> F get(const char* name) {
        const F f = library_.entry<F>(name);
        complete_ = complete_ && f != nullptr;
        return f;
    }
    bool complete() const { return complete_; }

private:
    const SharedLibrary& library_;
    bool complete_ = true;
};

} // namespace bildax::sharedlib
