// The keyword search's use of the database link: starting a search,
// asking for a hit's preview, and the handler of the search's own topic,
// which takes the "INFORW" hits and the "GOTPIC" previews. Answers are
// taken also while the dialog is hidden. Window-free: the dialog answers
// through SearchLinkHost, the link is a dde::ClientLink.
#pragma once

#include "common/one_at_a_time.h"
#include "dblink/search_link_host.h"
#include "platform/dde/client_link.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bildax::dblink {

// The question before a search.
inline constexpr std::string_view kNeueSucheFrage = "Dies startet eine neue Suche. Weiter ?";

class SearchLink {
public:
    // `peerBoxes` shows the boxes that the database's answers raise one at
    // a time; it is the one the main window's link uses.
    SearchLink(SearchLinkHost& host, dde::ClientLink& motclient, OneAtATime& peerBoxes)
        : host_(host), motclient_(motclient), peerBoxes_(peerBoxes) {}

    // The link's program path, taken anew at every showing of the dialog.
    void programmSetzen(std::string fotekPfad) { motclient_.setProgram(std::move(fotekPfad)); }

    // "&Start": after a Yes to the question, the hit list and the preview
    // are emptied and "SUCHERW" goes out with the word (also when empty).
    void starteSuche(std::string_view suchwort);
    // A click on a hit: "SUCHEPIC" with the selected entry's text; nothing
    // without a selection.
    void vorschauAnfordern(const std::optional<std::string>& gewaehlt);

    // An execute on the search's topic: "INFORW" replaces the hits (or
    // shows "nicht gefunden" when there are none, unless a box of
    // `peerBoxes` is still shown), "GOTPIC" loads the named preview;
    // anything else is ignored. Returns normally, so the execute is
    // acknowledged.
    void BILDAX12aExecuteMacro(const std::vector<std::string>& lines);

private:
    SearchLinkHost& host_;
    dde::ClientLink& motclient_;
    OneAtATime& peerBoxes_;
};

} // namespace bildax::dblink
