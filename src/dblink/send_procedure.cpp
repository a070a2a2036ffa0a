/*
 * Sends one request over a link in three steps: address, open, execute the lines.
 */
#include "dblink/send_procedure.h"

#include "dblink/fotek_lines.h"

namespace bildax::dblink {

void sendeAnFotek(dde::ClientLink& link, const std::vector<std::string>& lines) {
    link.setLink(kFotekService, kFotekTopic);
    link.openLink();
    link.executeLines(lines);
}

} // namespace bildax::dblink
