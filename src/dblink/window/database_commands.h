// The main window's side of the picture-database link: the FOTEK menu's
// "&Abfrage..." and "&Suchen..." with their tool-bar buttons, the free line
// Send_to_FOTEK, and the main window's topic on the bus, which takes the
// database's "INFO" answers and its "ZEIGE" requests from start to end.
// It also holds the program's service on the bus, under which the keyword
// search serves its own topic, and the one-at-a-time guard of the boxes that
// the database's answers raise on either topic.
#pragma once

#include "dblink/viewer_link.h"
#include "platform/dde/dbus_client_link.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bildax::dde {
class DbusService;
}
namespace bildax::shell {
class OpenRoads;
class TSDIAppForm;
} // namespace bildax::shell

namespace bildax::dblink {

class DatabaseCommands : public ViewerLinkHost {
public:
    // Connects Info1, askftk, Stichwortliste1 and searchftk, fills the show
    // step DdePfad and serves the main window's topic.
    DatabaseCommands(shell::TSDIAppForm& form, shell::OpenRoads& open);
    ~DatabaseCommands() override;
    DatabaseCommands(const DatabaseCommands&) = delete;
    DatabaseCommands& operator=(const DatabaseCommands&) = delete;

    void Info1Click() { viewer_.Info1Click(); }
    void Stichwortliste1Click() { viewer_.Stichwortliste1Click(); }
    // Sends one free line to the database; nothing in the program calls it.
    void Send_to_FOTEK(std::string_view text) { viewer_.Send_to_FOTEK(text); }
    void BILDAX12ExecuteMacro(const std::vector<std::string>& lines) {
        viewer_.BILDAX12ExecuteMacro(lines);
    }

    // The program's service on the session bus.
    const std::shared_ptr<dde::DbusService>& service() const { return service_; }
    // The boxes raised by the database's answers, shown one at a time.
    const std::shared_ptr<OneAtATime>& peerBoxes() const { return peerBoxes_; }
    dde::DbusClientLink& motclient() { return motclient_; }

    // ---- ViewerLinkHost
    std::string fotekPfad() const override;
    std::string aktDateiname() const override;
    void message(std::string_view text) override;
    void sperre_alles() override;
    void gib_frei() override;
    void openForUser(const std::string& name, bool gesperrt) override;
    void showMotivInfo(const MotivInfo& info) override;
    std::string pickFromSearch() override;

private:
    shell::TSDIAppForm& form_;
    shell::OpenRoads& open_;
    std::shared_ptr<dde::DbusService> service_;
    dde::DbusClientLink motclient_;
    std::shared_ptr<OneAtATime> peerBoxes_ = std::make_shared<OneAtATime>();
    ViewerLink viewer_{*this, motclient_, *peerBoxes_};
};

} // namespace bildax::dblink
