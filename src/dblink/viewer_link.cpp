#include "dblink/viewer_link.h"

#include "dblink/send_procedure.h"

#include <filesystem>
#include <system_error>

namespace bildax::dblink {

namespace {

// Releases the lock however the work inside it ends.
class Gesperrt {
public:
    explicit Gesperrt(ViewerLinkHost& host) : host_(host) { host_.sperre_alles(); }
    ~Gesperrt() { host_.gib_frei(); }
    Gesperrt(const Gesperrt&) = delete;
    Gesperrt& operator=(const Gesperrt&) = delete;

private:
    ViewerLinkHost& host_;
};

// An existing file, not a folder, device or pipe: opening one of those
// would fail or block.
bool isExistingFile(const std::string& name) {
    std::error_code error;
    return !name.empty() && std::filesystem::is_regular_file(name, error);
}

} // namespace

void ViewerLink::programmSetzen() { motclient_.setProgram(host_.fotekPfad()); }

void ViewerLink::Info1Click() {
    if (!linkEingerichtet()) {
        return;
    }
    sendeAnFotek(motclient_, suchauftrag(kSuche, host_.aktDateiname(), kViewerTopic));
}

void ViewerLink::Stichwortliste1Click() {
    if (!linkEingerichtet()) {
        return;
    }
    const std::string picked = host_.pickFromSearch();
    if (!picked.empty()) {
        host_.openForUser(picked, false);
    }
}

void ViewerLink::Send_to_FOTEK(std::string_view text) {
    if (!linkEingerichtet()) {
        return;
    }
    sendeAnFotek(motclient_,
                 {std::string(text), std::string(kReplyService), std::string(kViewerTopic)});
    motclient_.closeLink();
}

void ViewerLink::BILDAX12ExecuteMacro(const std::vector<std::string>& lines) {
    if (lines.size() < 2) {
        return;
    }
    const std::string& word = lines[0];
    if (word == kZeige && isExistingFile(lines[1])) {
        host_.openForUser(lines[1], true);
    }
    if (word != kInfo) {
        return;
    }
    if (lines[1] == kNotFoundMarker) {
        peerBoxes_.run([this] { host_.message(kNichtGefunden); });
        return;
    }
    // A second dialog inside the first would also unlock the window under
    // the first when it ends.
    peerBoxes_.run([&] {
        const MotivInfo info = MotivInfo::ausAntwort(lines);
        const Gesperrt lock(host_);
        host_.showMotivInfo(info);
    });
}

} // namespace bildax::dblink
