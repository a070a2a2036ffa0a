// The send procedure common to every request to the picture database.
#pragma once

#include "platform/dde/client_link.h"

#include <string>
#include <vector>

namespace bildax::dblink {

// Sets the link to the database's service and topic (closing what it still
// held), opens it (starting the database once when it does not answer) and
// sends the lines as one execute, without waiting. The conversation stays
// open until the next request on the link. The caller has tested the
// setting [DDE] Fotek before.
void sendeAnFotek(dde::ClientLink& link, const std::vector<std::string>& lines);

} // namespace bildax::dblink
