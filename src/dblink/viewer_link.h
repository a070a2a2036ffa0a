// The main window's uses of the database link: the information request
// about the shown picture, the keyword-search command, the free line
// `Send_to_FOTEK`, and the handler of the main window's topic, which takes
// FOTEK's "INFO" answers and its unasked "ZEIGE" requests. Window-free: the
// main window answers through ViewerLinkHost, the link is a dde::ClientLink.
#pragma once

#include "common/one_at_a_time.h"
#include "dblink/viewer_link_host.h"
#include "platform/dde/client_link.h"

#include <string>
#include <string_view>
#include <vector>

namespace bildax::dblink {

class ViewerLink {
public:
    // `peerBoxes` shows the boxes that the database's answers raise one at
    // a time; the keyword search's link shares it.
    ViewerLink(ViewerLinkHost& host, dde::ClientLink& motclient, OneAtATime& peerBoxes)
        : host_(host), motclient_(motclient), peerBoxes_(peerBoxes) {}

    // The link's program path from [DDE] Fotek; done once, when the main
    // window is first shown, so a path changed later reaches this link only
    // at the next start.
    void programmSetzen();

    // "&Abfrage...": "SUCHE" with the shown file's name (empty without a
    // picture); nothing when [DDE] Fotek is empty.
    void Info1Click();
    // "&Suchen...": the keyword-search dialog; a picked hit is opened on the
    // user's road (not inside the lock). Nothing when [DDE] Fotek is empty.
    void Stichwortliste1Click();
    // One free line to the database; the link is closed right after.
    void Send_to_FOTEK(std::string_view text);

    // An execute on the main window's topic. "ZEIGE" with the name of an
    // existing file opens it on the user's road inside the lock; "INFO"
    // shows "nicht gefunden" or the information dialog (inside the lock).
    // Any other first line, "ZEIGE" or "INFO" without a second line, and an
    // "INFO" that arrives while a box of `peerBoxes` is still shown (its
    // event loop dispatched it), are ignored. Returns normally in every case,
    // the lock released, so the execute is acknowledged.
    void BILDAX12ExecuteMacro(const std::vector<std::string>& lines);

private:
    bool linkEingerichtet() const { return !host_.fotekPfad().empty(); }

    ViewerLinkHost& host_;
    dde::ClientLink& motclient_;
    OneAtATime& peerBoxes_;
};

} // namespace bildax::dblink
