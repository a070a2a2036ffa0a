/*
 * Holds a client conversation as D-Bus method calls. setLink() only stores the names; openLink()
 * turns the service name into its owner's unique name, kept in peer_, with a program start between
 * two lookups if need be; executeLines() addresses its calls to that peer. An empty peer_ is the
 * closed state, so the calls must come in that order for an execute to go out.
 */
#include "platform/dde/dbus_client_link.h"

#include "platform/dde/dde_names.h"
#include "platform/dde/dde_text.h"

#include <QByteArray>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>
#include <QStringList>

#include <algorithm>

namespace bildax::dde {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

DbusClientLink::DbusClientLink(QDBusConnection bus) : bus_(std::move(bus)) {}

void DbusClientLink::setLink(std::string_view service, std::string_view topic) {
    closeLink();
    service_ = std::string(service);
    topic_ = std::string(topic);
}

bool DbusClientLink::openLink() {
    // Dropped first, so that a failed attempt leaves the link closed instead of pointing at the
    // previous peer.
    closeLink();
    const auto owner =
        connectOrStart([this] { return findOwner(); }, [this] { return startProgram(); });
    if (owner) {
        peer_ = toQString(*owner);
    }
    return isOpen();
}

// Blocks the caller for up to kBusQuestionTimeoutMs. A timeout or an error reply gives nullopt
// just as an unowned name does, and connectOrStart() then starts the program.
std::optional<std::string> DbusClientLink::findOwner() const {
    if (!bus_.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage question = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    question << toQString(busName(service_));
    const QDBusMessage answer = bus_.call(question, QDBus::Block, kBusQuestionTimeoutMs);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().size() != 1) {
        return std::nullopt;
    }
    const QString owner = answer.arguments().constFirst().toString();
    if (owner.isEmpty()) {
        return std::nullopt;
    }
    return owner.toStdString();
}

bool DbusClientLink::startProgram() const {
    const StartCommand command = startCommand(program_, service_, topic_);
    QStringList arguments;
    for (const auto& argument : command.arguments) {
        arguments << toQString(argument);
    }
    // No shell: the path is the program, whatever characters it holds.
    return QProcess::startDetached(toQString(command.program), arguments);
}

bool DbusClientLink::executeLines(const std::vector<std::string>& lines) {
    // One line that cannot be carried rejects the whole request. An empty list passes and goes out
    // as a lone NUL.
    if (!isOpen() || !std::all_of(lines.begin(), lines.end(),
                                  [](const std::string& line) { return carriable(line); })) {
        return false;
    }
    const std::string wire = toWireForm(lines);
    QDBusMessage call = QDBusMessage::createMethodCall(peer_, toQString(objectPath(topic_)),
                                                       toQString(kInterface), toQString(kExecute));
    call << QByteArray(wire.data(), static_cast<qsizetype>(wire.size()));
    // The program is started by the link itself, never by the bus.
    call.setAutoStartService(false);
    // One way: the acknowledgement is not waited for and not examined.
    bus_.asyncCall(call);
    // Says that the call was handed to the connection, not that the peer received or ran it.
    return true;
}

} // namespace bildax::dde
