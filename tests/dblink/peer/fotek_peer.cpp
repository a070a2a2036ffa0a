// A stand-in for the picture database in tests: owns the service "ftk11"
// with the topic "fotek11" on the session bus, answers "SUCHE", "SUCHERW"
// and "SUCHEPIC" with scripted replies sent to the reply service and topic
// the request names, can send "ZEIGE" unasked, and records every execute
// it receives.
//
//   fotek_peer [--replies FILE] [--record FILE] [--started FILE]
//              [--zeige NAME] [--lifetime-ms N] [other arguments]
//
// --replies: one reply per line, fields separated by TAB: the request word,
//   then the lines of the reply ("SUCHERW<TAB>INFORW<TAB>/a.bmp<TAB>Ende").
//   A word's replies are used in order; its last one is used again.
// --record: each received execute is appended as one line: its lines,
//   separated by TAB (backslash and TAB inside a line written as \\ and \t).
// --started: one line "started" plus the other arguments is appended at
//   every start (to count starts and see the arguments).
// --zeige: once the name is owned, "ZEIGE" and NAME go to pikt12/bildax12.
// Besides the database's words the peer takes "SENDE" (line 1 service,
// line 2 topic, the lines after them are sent there) and "ENDE" (quit).
// It quits by itself after --lifetime-ms (default 60000) or when the bus
// goes away.
#include "dblink/fotek_lines.h"
#include "platform/dde/dbus_service.h"
#include "platform/dde/dde_names.h"
#include "platform/dde/dde_text.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTimer>

#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using bildax::dde::DbusService;
namespace dblink = bildax::dblink;
namespace dde = bildax::dde;

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

std::string escaped(const std::string& line) {
    std::string out;
    for (const char c : line) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out;
}

// Sends the lines as one execute to the service's topic, without waiting.
void send(const QDBusConnection& bus, std::string_view service, std::string_view topic,
          const std::vector<std::string>& lines) {
    const std::string wire = dde::toWireForm(lines);
    QDBusMessage call =
        QDBusMessage::createMethodCall(qs(dde::busName(service)), qs(dde::objectPath(topic)),
                                       qs(dde::kInterface), qs(dde::kExecute));
    call << QByteArray(wire.data(), static_cast<qsizetype>(wire.size()));
    call.setAutoStartService(false);
    bus.asyncCall(call);
}

struct Options {
    std::string replies;
    std::string record;
    std::string started;
    std::string zeige;
    int lifetimeMs = 60000;
    std::vector<std::string> rest;
};

Options parse(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == "--replies" && hasValue) {
            options.replies = arguments[++i].toStdString();
        } else if (a == "--record" && hasValue) {
            options.record = arguments[++i].toStdString();
        } else if (a == "--started" && hasValue) {
            options.started = arguments[++i].toStdString();
        } else if (a == "--zeige" && hasValue) {
            options.zeige = arguments[++i].toStdString();
        } else if (a == "--lifetime-ms" && hasValue) {
            options.lifetimeMs = arguments[++i].toInt();
        } else {
            options.rest.push_back(a.toStdString());
        }
    }
    return options;
}

class Peer {
public:
    explicit Peer(Options options) : options_(std::move(options)), service_(dblink::kFotekService) {
        loadReplies();
        service_.serveTopic(dblink::kFotekTopic,
                            [this](const std::vector<std::string>& lines) { received(lines); });
    }

    void startUnasked() {
        if (!options_.zeige.empty()) {
            send(service_.bus(), dblink::kReplyService, dblink::kViewerTopic,
                 {std::string(dblink::kZeige), options_.zeige});
        }
    }

private:
    void loadReplies() {
        if (options_.replies.empty()) {
            return;
        }
        std::ifstream in(options_.replies);
        std::string line;
        while (std::getline(in, line)) {
            auto fields = splitTabs(line);
            if (fields.size() >= 2) {
                const std::string word = fields.front();
                fields.erase(fields.begin());
                replies_[word].push_back(std::move(fields));
            }
        }
    }

    void record(const std::vector<std::string>& lines) {
        if (options_.record.empty()) {
            return;
        }
        std::ofstream out(options_.record, std::ios::app);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out << (i == 0 ? "" : "\t") << escaped(lines[i]);
        }
        out << '\n';
    }

    void received(const std::vector<std::string>& lines) {
        record(lines);
        if (lines.empty()) {
            return;
        }
        const std::string& word = lines[0];
        if (word == "ENDE") {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
        if (word == "SENDE" && lines.size() >= 3) {
            send(service_.bus(), lines[1], lines[2], {lines.begin() + 3, lines.end()});
            return;
        }
        auto found = replies_.find(word);
        if (found == replies_.end() || lines.size() < 4) {
            return;
        }
        auto& queue = found->second;
        const std::vector<std::string> reply = queue.front();
        if (queue.size() > 1) {
            queue.pop_front();
        }
        send(service_.bus(), lines[2], lines[3], reply);
    }

    Options options_;
    DbusService service_;
    std::map<std::string, std::deque<std::vector<std::string>>> replies_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = parse(QCoreApplication::arguments());
    if (!options.started.empty()) {
        std::ofstream out(options.started, std::ios::app);
        out << "started";
        for (const auto& argument : options.rest) {
            out << ' ' << argument;
        }
        out << '\n';
    }
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::cerr << "fotek_peer: no session bus\n";
        return 1;
    }
    Peer peer(options);
    peer.startUnasked();

    QTimer::singleShot(options.lifetimeMs, &app, &QCoreApplication::quit);
    QTimer busWatch;
    QObject::connect(&busWatch, &QTimer::timeout, &app, [] {
        if (!QDBusConnection::sessionBus().isConnected()) {
            QCoreApplication::quit();
        }
    });
    busWatch.start(250);
    return app.exec();
}
