/*
 * Sends the search's requests and sorts the answers by their first line. A request returns without
 * waiting; its hits or preview come in later through BILDAX12aExecuteMacro.
 */
#include "dblink/search_link.h"

#include "dblink/send_procedure.h"

namespace bildax::dblink {

void SearchLink::starteSuche(std::string_view suchwort) {
    if (!host_.askYesNo(kNeueSucheFrage)) {
        return;
    }
    host_.clearHitsAndPreview();
    sendeAnFotek(motclient_, suchauftrag(kSucheRw, suchwort, kSearchTopic));
}

void SearchLink::vorschauAnfordern(const std::optional<std::string>& gewaehlt) {
    if (!gewaehlt) {
        return;
    }
    sendeAnFotek(motclient_, suchauftrag(kSuchePic, *gewaehlt, kSearchTopic));
}

void SearchLink::BILDAX12aExecuteMacro(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return;
    }
    if (lines[0] == kInfoRw) {
        if (lines.size() <= 2) {
            peerBoxes_.run([this] { host_.message(kNichtGefunden); });
        } else {
            host_.setHits(treffer(lines));
        }
    }
    if (lines[0] == kGotPic && lines.size() >= 2) {
        const Vorschauart art = vorschauart(lines[1]);
        if (art != Vorschauart::Keine) {
            host_.loadPreview(lines[1], art);
        }
    }
}

} // namespace bildax::dblink
