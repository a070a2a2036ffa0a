/*
 * Connects the main window's commands, show step and bus topic to viewer_, and carries out what
 * viewer_ asks for with the form, the dialogs and the open roads. Clicks and incoming lines go
 * into viewer_, which calls back through the ViewerLinkHost methods below. The registered
 * callbacks capture this, so the object must live as long as they can run.
 */
#include "dblink/window/database_commands.h"

#include "common/settings_keys.h"
#include "dblink/window/tdatabaseinfo.h"
#include "dblink/window/tsuchen.h"
#include "platform/dde/dbus_service.h"
#include "platform/ui/interaction.h"
#include "shell/lists/selected_file.h"
#include "shell/main_window.h"
#include "shell/open/open_roads.h"

#include <stdexcept>

namespace bildax::dblink {

namespace {

// Clears the dialog's values however the showing ends.
class ShownWith {
public:
    ShownWith(Tdatabaseinfo& dialog, const MotivInfo& info) : dialog_(dialog) {
        dialog_.setMotivInfo(&info);
    }
    ~ShownWith() { dialog_.setMotivInfo(nullptr); }
    ShownWith(const ShownWith&) = delete;
    ShownWith& operator=(const ShownWith&) = delete;

private:
    Tdatabaseinfo& dialog_;
};

// Turns a logic_error from the form's lookup into a null pointer, so that callers test for null
// and skip the showing.
template <class T> T* findDialog(const shell::TSDIAppForm& form) {
    try {
        return &form.dialog<T>();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

} // namespace

DatabaseCommands::DatabaseCommands(shell::TSDIAppForm& form, shell::OpenRoads& open)
    : form_(form), open_(open), service_(std::make_shared<dde::DbusService>(kReplyService)) {
    form_.connectCommand("Info1", [this] { Info1Click(); });
    form_.connectCommand("askftk", [this] { Info1Click(); });
    form_.connectCommand("Stichwortliste1", [this] { Stichwortliste1Click(); });
    form_.connectCommand("searchftk", [this] { Stichwortliste1Click(); });
    form_.setShowHook(shell::ShowStep::DdePfad, [this] { viewer_.programmSetzen(); });
    service_->serveTopic(kViewerTopic, [this](const std::vector<std::string>& lines) {
        BILDAX12ExecuteMacro(lines);
    });
}

// service_ is shared and may outlive this object through another holder, so the handler with its
// captured this has to be taken off here.
DatabaseCommands::~DatabaseCommands() { service_->stopTopic(kViewerTopic); }

std::string DatabaseCommands::fotekPfad() const {
    return settings::read(form_.iniDatei(), settings::kDdeFotek);
}

std::string DatabaseCommands::aktDateiname() const { return form_.bild.aktDateiname; }

void DatabaseCommands::message(std::string_view text) {
    ui::interaction().message(&form_,
                              QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void DatabaseCommands::sperre_alles() { form_.sperre_alles(); }

void DatabaseCommands::gib_frei() { form_.gib_frei(); }

void DatabaseCommands::openForUser(const std::string& name, bool gesperrt) {
    open_.openForUser(name, gesperrt ? shell::OpenRoads::Lock::Yes : shell::OpenRoads::Lock::No);
}

void DatabaseCommands::showMotivInfo(const MotivInfo& info) {
    auto* dialog = findDialog<Tdatabaseinfo>(form_);
    if (dialog == nullptr) {
        return;
    }
    // The values belong to the caller; the guard lives until exec has returned or thrown, then
    // takes their address back out of the dialog.
    const ShownWith shown(*dialog, info);
    ui::interaction().exec(*dialog);
}

std::string DatabaseCommands::pickFromSearch() {
    // Without this, closing the dialog with no pick would return the previous pick, and
    // Stichwortliste1Click would open that file again.
    shell::SelectedFile.clear();
    if (auto* dialog = findDialog<Tsuchen>(form_)) {
        ui::interaction().exec(*dialog);
    }
    return shell::SelectedFile;
}

} // namespace bildax::dblink
