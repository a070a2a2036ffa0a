// The server side on the D-Bus session bus: one program's service with its
// topics (names in dde_names.h). The service's bus name is requested when
// the object is made (queued behind an earlier owner, taking over when that
// one ends) and released when it goes; topics are served from serveTopic()
// until stopTopic() or the end.
//
// An execute on a served topic is read within the bounds of splitWireText()
// and handed, split into lines, to the topic's handler on the thread that
// made the service; the acknowledgement (the empty reply) goes out only
// when the handler has returned, whatever the lines held. A handler that
// throws is acknowledged all the same. An execute on a topic nobody serves
// gets the error reply UnknownObject, one with other arguments than one
// "ay" gets InvalidArgs.
#pragma once

#include <QDBusConnection>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bildax::dde {

class DbusService {
public:
    using Handler = std::function<void(const std::vector<std::string>& lines)>;

    explicit DbusService(std::string_view service,
                         QDBusConnection bus = QDBusConnection::sessionBus());
    ~DbusService();
    DbusService(const DbusService&) = delete;
    DbusService& operator=(const DbusService&) = delete;

    // Serves the topic (its name compared without regard to case); a second
    // handler for the same topic replaces the first.
    void serveTopic(std::string_view topic, Handler handler);
    void stopTopic(std::string_view topic);
    bool serves(std::string_view topic) const;

    // True when this connection is the primary owner of the bus name now.
    bool ownsName() const;
    const QString& busName() const;
    QDBusConnection bus() const;

private:
    class Topics;
    std::unique_ptr<Topics> topics_;
};

} // namespace bildax::dde
