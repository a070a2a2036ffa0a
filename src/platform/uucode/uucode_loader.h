// Binding of the uudecoding library libuucode.so from the program folder at
// start. A missing or unloadable library is no error: uudecoding is then
// unavailable. Main thread only.
#pragma once

#include <string>

namespace bildax::uucode {

// Loads <programFolder>/libuucode.so and looks up UUDECODE. Silent when the
// library is absent, cannot be loaded or lacks the entry. Releases a library
// bound before. True when UUDECODE is callable afterwards.
bool uucode_laden(const std::string& programFolder);

// Releases the library; UUDECODE is unavailable afterwards.
void uucode_entladen();

// True exactly when the library was loaded and exports UUDECODE.
bool uudecodeAvailable();

// Calls UUDECODE(uuename); its result, 0 on success. -1 when the library is
// not bound.
int callUudecode(const char* uuename);

} // namespace bildax::uucode
