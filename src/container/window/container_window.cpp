/*
 * Registers the container reader with the open roads and answers its host calls from the main
 * window. A container name arrives through the registered handler and goes to reader_, which calls
 * back into the methods below. The form and the open roads are held by reference, so both must
 * outlive this object.
 */
#include "container/window/container_window.h"

#include "platform/ui/interaction.h"
#include "shell/access/tpasswortabfrage.h"
#include "shell/main_window.h"
#include "shell/open/open_roads.h"

#include <QLabel>

namespace bildax {

ContainerWindow::ContainerWindow(shell::TSDIAppForm& form, shell::OpenRoads& open)
    : form_(form), open_(open), reader_(*this) {
    open_.setContainerReader([this](const std::string& name) { Decode_blow(name); });
}

// The handler captures this, so an empty one takes its place before the object goes.
ContainerWindow::~ContainerWindow() { open_.setContainerReader({}); }

void ContainerWindow::setStatusbar(std::string_view status) {
    form_.Statusbar->setText(QString::fromUtf8(status));
}

void ContainerWindow::messageBox(std::string_view message) {
    ui::interaction().message(&form_, QString::fromUtf8(message));
}

std::string ContainerWindow::passwortAbfrage() { return shell::passwortAbfragen(form_); }

void ContainerWindow::sperre_alles() { form_.sperre_alles(); }

void ContainerWindow::gib_frei() { form_.gib_frei(); }

void ContainerWindow::spiele_Datei(const std::filesystem::path& name,
                                   const std::filesystem::path& contents) {
    open_.spiele_Datei(name.string(), contents.string());
}

std::filesystem::path ContainerWindow::programFolder() const {
    // The root folder is kept without its "/".
    const std::string& folder = form_.programmOrdner();
    // An empty path joined with a file name would be relative to the working folder; "" therefore
    // gives "/", while "/opt/x" passes unchanged.
    return folder.empty() ? std::filesystem::path("/") : std::filesystem::path(folder);
}

std::string ContainerWindow::readSetting(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const {
    return form_.iniDatei().ReadString(section, key, defaultValue);
}

} // namespace bildax
