// The client link on the D-Bus session bus (names in dde_names.h). Opening
// asks the bus for the owner of the service's bus name and holds that
// owner's unique name as the conversation, so that every execute of one
// conversation reaches the same program; closing forgets it.
#pragma once

#include "platform/dde/client_link.h"

#include <QDBusConnection>
#include <QString>

namespace bildax::dde {

// How long a question to the bus itself (who owns a name) may take.
inline constexpr int kBusQuestionTimeoutMs = 2000;

class DbusClientLink final : public ClientLink {
public:
    explicit DbusClientLink(QDBusConnection bus = QDBusConnection::sessionBus());

    void setProgram(std::string path) override { program_ = std::move(path); }
    const std::string& program() const override { return program_; }
    void setLink(std::string_view service, std::string_view topic) override;
    bool openLink() override;
    bool executeLines(const std::vector<std::string>& lines) override;
    void closeLink() override { peer_.clear(); }
    bool isOpen() const override { return !peer_.isEmpty(); }

    // The unique bus name of the program the conversation is held with.
    const QString& peer() const { return peer_; }

private:
    std::optional<std::string> findOwner() const;
    bool startProgram() const;

    QDBusConnection bus_;
    std::string program_;
    std::string service_;
    std::string topic_;
    QString peer_;
};

} // namespace bildax::dde
