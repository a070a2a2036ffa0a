// Binding of the uudecoding library libuucode.so from the program folder at
// start. A missing or unloadable library is no error: uudecoding is then
// unavailable. Main thread only.
#pragma once

#include "platform/uucode/uucode_results.h"

#include <string>

namespace bildax::uucode {

// Loads <programFolder>/libuucode.so and looks up UUDECODE and
// UUDECODE_NOREPLACE. Silent when the library is absent, cannot be loaded or
// lacks an entry. Releases a library bound before. True when both are
// callable afterwards.
bool uucode_laden(const std::string& programFolder);

// Releases the library; UUDECODE is unavailable afterwards.
void uucode_entladen();

// True exactly when the library was loaded and exports both entries.
bool uudecodeAvailable();

// Calls UUDECODE(uuename): decodes beside the file, replacing a file of the
// decoded name. Its result (uucode_results.h), 0 on success; -1 when the
// library is not bound.
int callUudecode(const char* uuename);

// Calls UUDECODE_NOREPLACE(uuename): as UUDECODE, but a file of the decoded
// name is never replaced (kSameContent or kTargetExists instead); -1 when
// the library is not bound.
int callUudecodeNoReplace(const char* uuename);

} // namespace bildax::uucode
