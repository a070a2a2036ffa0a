/*
 * Answers executes arriving over D-Bus by looking up the addressed topic in a map of handlers.
 * DbusService is a thin shell: its nested Topics object holds the map, the connection and the bus
 * registrations, made in the constructor and undone in the destructor. One virtual object covers
 * the whole path subtree, so serving or stopping a topic changes just the map and needs no bus
 * call. Keys come from nameElement() when serving and from topicElement() for an incoming path,
 * and the two must agree for a call to find its handler.
 */
#include "platform/dde/dbus_service.h"

#include "platform/dde/dde_names.h"
#include "platform/dde/dde_text.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>

#include <exception>
#include <map>

namespace bildax::dde {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The object under which every topic is a child path.
QString topicsRoot() {
    std::string_view prefix = kObjectPathPrefix;
    // A D-Bus object path other than "/" may not end in a slash, so "/de/bildax/dde/" becomes
    // "/de/bildax/dde".
    prefix.remove_suffix(1);
    return toQString(prefix);
}

} // namespace

// The virtual object that answers for every topic path; the service's
// methods reach its fields directly.
class DbusService::Topics final : public QDBusVirtualObject {
public:
    Topics(std::string_view service, QDBusConnection bus)
        : bus_(std::move(bus)), busName_(toQString(dde::busName(service))) {
        // Without a bus the object remains usable as a plain map: topics can be added and asked
        // for, but no call arrives.
        if (!bus_.isConnected()) {
            return;
        }
        // The object is in place before the name is requested, so a call sent as soon as the name
        // is owned already meets it.
        registered_ = bus_.registerVirtualObject(topicsRoot(), this, QDBusConnection::SubPath);
        if (auto* daemon = bus_.interface()) {
            daemon->registerService(busName_, QDBusConnectionInterface::QueueService,
                                    QDBusConnectionInterface::DontAllowReplacement);
        }
    }

    ~Topics() override {
        if (!bus_.isConnected()) {
            return;
        }
        if (auto* daemon = bus_.interface()) {
            daemon->unregisterService(busName_);
        }
        // Skipped when the registration failed, since on a shared connection the path may then
        // belong to another object.
        if (registered_) {
            bus_.unregisterObject(topicsRoot(), QDBusConnection::UnregisterTree);
        }
    }

    QString introspect(const QString& path) const override {
        if (path == topicsRoot()) {
            QString children;
            for (const auto& entry : handlers_) {
                children += QStringLiteral("  <node name=\"%1\"/>\n").arg(toQString(entry.first));
            }
            return children;
        }
        // Uses the same key as handleMessage(), so a topic is described here exactly when an
        // execute on it would find a handler.
        const auto key = topicElement(path.toStdString());
        if (!key || !handlers_.contains(*key)) {
            return {};
        }
        return QStringLiteral("  <interface name=\"%1\">\n"
                              "    <method name=\"%2\">\n"
                              "      <arg name=\"text\" type=\"ay\" direction=\"in\"/>\n"
                              "    </method>\n"
                              "  </interface>\n")
            .arg(toQString(kInterface), toQString(kExecute));
    }

    // True means the message was dealt with here, false leaves it to Qt. The tests run from
    // interface to topic to method to signature, so an unknown method on an unserved topic is
    // answered with UnknownObject, not UnknownMethod.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage) {
            return false;
        }
        // D-Bus lets a caller leave the interface out, so a bare Execute is accepted too; any
        // other bare member goes to Qt.
        const bool ours =
            message.interface() == toQString(kInterface) ||
            (message.interface().isEmpty() && message.member() == toQString(kExecute));
        if (!ours) {
            // Introspection, properties and the peer interface: Qt's own.
            return false;
        }
        const auto key = topicElement(message.path().toStdString());
        // A path that gives no key is treated as end(), so it shares the error reply of an
        // unserved topic.
        const auto found = key ? handlers_.find(*key) : handlers_.end();
        if (found == handlers_.end()) {
            connection.send(message.createErrorReply(
                QDBusError::UnknownObject, QStringLiteral("No topic at %1").arg(message.path())));
            return true;
        }
        if (message.member() != toQString(kExecute)) {
            connection.send(message.createErrorReply(
                QDBusError::UnknownMethod, QStringLiteral("%1 has only the method %2")
                                               .arg(toQString(kInterface), toQString(kExecute))));
            return true;
        }
        if (message.signature() != QStringLiteral("ay")) {
            connection.send(message.createErrorReply(
                QDBusError::InvalidArgs,
                QStringLiteral("%1 takes one argument of type ay").arg(toQString(kExecute))));
            return true;
        }
        // The signature test above guarantees exactly one byte array, so constFirst() cannot meet
        // an empty list.
        const QByteArray text = message.arguments().constFirst().toByteArray();
        const auto lines = splitWireText(
            std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        // A copy: the handler may replace or stop its own topic.
        const Handler handler = found->second;
        // Caught here so that the reply below still goes out and the exception does not travel
        // into Qt's dispatch code. Handlers must throw nothing but types derived from
        // std::exception for this to hold.
        try {
            handler(lines);
        } catch (const std::exception& error) {
            qWarning("Execute on %s: %s", qPrintable(message.path()), error.what());
        }
        // A caller may set the no-reply flag, and then expects no acknowledgement.
        if (message.isReplyRequired()) {
            connection.send(message.createReply());
        }
        return true;
    }

    QDBusConnection bus_;
    QString busName_;
    bool registered_ = false;
    // Keyed by name element, so "BILDAX12" and "bildax12" share one entry.
    std::map<std::string, Handler> handlers_;
};

DbusService::DbusService(std::string_view service, QDBusConnection bus)
    : topics_(std::make_unique<Topics>(service, std::move(bus))) {}

DbusService::~DbusService() = default;

void DbusService::serveTopic(std::string_view topic, Handler handler) {
    topics_->handlers_[nameElement(topic)] = std::move(handler);
}

void DbusService::stopTopic(std::string_view topic) {
    // Stopping a topic that is not served does nothing.
    topics_->handlers_.erase(nameElement(topic));
}

bool DbusService::serves(std::string_view topic) const {
    return topics_->handlers_.contains(nameElement(topic));
}

bool DbusService::ownsName() const {
    auto* daemon = topics_->bus_.interface();
    if (daemon == nullptr) {
        return false;
    }
    const QDBusReply<QString> owner = daemon->serviceOwner(topics_->busName_);
    // Compared with this connection's unique name, so a request still queued behind another owner
    // gives false. The bus is asked on each call, because ownership can change at any time.
    return owner.isValid() && owner.value() == topics_->bus_.baseService();
}

const QString& DbusService::busName() const { return topics_->busName_; }

QDBusConnection DbusService::bus() const { return topics_->bus_; }

} // namespace bildax::dde
