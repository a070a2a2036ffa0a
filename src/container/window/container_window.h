// The main window's side of the container reader: the reader's host (status
// panel, message boxes, the password prompt, the work lock, the user's open
// road, the program folder and the settings), and the reader itself as the
// open roads' container branch.
#pragma once

#include "container/container_host.h"
#include "container/container_reader.h"

namespace bildax::shell {
class OpenRoads;
class TSDIAppForm;
} // namespace bildax::shell

namespace bildax {

class ContainerWindow : public ContainerHost {
public:
    // Becomes the open road's container reader; what it deciphers opens on
    // the user's road inside the open's work on the picture.
    ContainerWindow(shell::TSDIAppForm& form, shell::OpenRoads& open);
    ~ContainerWindow() override;
    ContainerWindow(const ContainerWindow&) = delete;
    ContainerWindow& operator=(const ContainerWindow&) = delete;

    void Decode_blow(const std::filesystem::path& containerName) {
        reader_.Decode_blow(containerName);
    }

    void setStatusbar(std::string_view text) override;
    void messageBox(std::string_view text) override;
    std::string passwortAbfrage() override;
    void sperre_alles() override;
    void gib_frei() override;
    void spiele_Datei(const std::filesystem::path& name,
                      const std::filesystem::path& contents) override;
    std::filesystem::path programFolder() const override;
    std::string readSetting(std::string_view section, std::string_view key,
                            std::string_view defaultValue) const override;

private:
    shell::TSDIAppForm& form_;
    shell::OpenRoads& open_;
    ContainerReader reader_;
};

} // namespace bildax
