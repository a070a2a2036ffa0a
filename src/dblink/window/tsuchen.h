// The keyword-search dialog: sends a search word to the picture database,
// lists the hits it reports, shows the preview of the hit clicked and hands
// a picked hit back through SelectedFile. Its topic on the bus is served
// from its creation at start to the end, so answers that arrive while it is
// hidden fill the hidden list and preview.
#pragma once

#include "dblink/search_link.h"
#include "platform/dde/dbus_client_link.h"
#include "platform/ui/program_dialog.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace bildax {
class IniFile;
namespace dde {
class DbusService;
}
namespace shell {
class TSDIAppForm;
}
} // namespace bildax

namespace bildax::dblink {

class PreviewBox;

class Tsuchen : public ui::ProgramDialog, public SearchLinkHost {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 250;
    static constexpr int kSuchwortLaenge = 100;

    // Serves the search's topic under the service of the attached
    // DatabaseCommands and shows its boxes through that part's peerBoxes()
    // (none attached: answers are not taken).
    explicit Tsuchen(shell::TSDIAppForm& form);
    // `peerBoxes` (not null) is the guard the main window's link shares.
    Tsuchen(QWidget* parent, IniFile& ini, std::shared_ptr<dde::DbusService> service,
            std::shared_ptr<OneAtATime> peerBoxes);
    ~Tsuchen() override;

    QLineEdit* Suchwort = nullptr;
    QListWidget* selfiles = nullptr;
    PreviewBox* Image1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Start"
    QPushButton* BitBtn2 = nullptr; // "Hilfe"
    QPushButton* BitBtn3 = nullptr; // "Abbruch"
    QMenu* PopupMenu1 = nullptr;
    QAction* NeueSuche1 = nullptr; // "&Neue Suche..."
    QAction* Bildladen1 = nullptr; // "&Bild laden..."
    QAction* Abbruch1 = nullptr;   // "&Abbruch"

    dde::DbusClientLink& motclient() { return motclient_; }

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void selfilesClick();
    void selfilesDblClick();
    void BILDAX12aExecuteMacro(const std::vector<std::string>& lines);

    // ---- SearchLinkHost
    bool askYesNo(std::string_view text) override;
    void message(std::string_view text) override;
    void clearHitsAndPreview() override;
    void setHits(const std::vector<std::string>& hits) override;
    void loadPreview(const std::string& name, Vorschauart art) override;

protected:
    void onFirstShow() override;
    void onShow() override; // FormShow
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<std::string> gewaehlterTreffer() const;

    IniFile& ini_;
    dde::DbusClientLink motclient_;
    std::shared_ptr<OneAtATime> peerBoxes_;
    SearchLink search_{*this, motclient_, *peerBoxes_};
    std::weak_ptr<dde::DbusService> service_;
};

} // namespace bildax::dblink
