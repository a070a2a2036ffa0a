// The file names in a drop from a file manager (MIME type text/uri-list).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bildax::slideshow {

// The local files named in text/uri-list bytes, in their order: one URI per
// line (CR LF or LF, blanks around it ignored), lines beginning with "#"
// skipped. Only "file:" URIs of this machine count (no host, or
// "localhost"); their path, up to a "?" or "#", is percent-decoded into the
// bytes of the name. Other schemes and hosts, relative paths and names that
// would hold a NUL byte are left out.
std::vector<std::string> localFilesFromUriList(std::string_view bytes);

} // namespace bildax::slideshow
