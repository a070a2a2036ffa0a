// A test peer program playing the picture database on the private session
// bus of the test run, started through a link the way the viewer starts
// it, with its scripted replies, its record of what it received and a link
// of the test's own to make it send answers.
#pragma once

#include "dblink/fotek_lines.h"
#include "platform/dde/dbus_client_link.h"
#include "platform/dde/dde_names.h"
#include "support/temp_dir.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bildax::test {

inline constexpr int kPeerWaitMs = 10000;

inline bool fotekRuns() {
    const std::string name = dde::busName(dblink::kFotekService);
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromStdString(name));
}

class FotekPeer {
public:
    using Lines = std::vector<std::string>;

    // replies: "WORD\tline\tline..." per reply (see the peer program).
    explicit FotekPeer(const std::vector<std::string>& replies = {},
                       const std::string& extraArguments = "") {
        {
            std::ofstream out(folder_.file("replies.txt"));
            for (const auto& reply : replies) {
                out << reply << '\n';
            }
        }
        script_ = folder_.file("fotek");
        {
            std::ofstream out(script_);
            out << "#!/bin/sh\nexec '" << FOTEK_PEER << "' --replies '"
                << folder_.file("replies.txt") << "' --record '" << recordFile() << "' --started '"
                << folder_.file("started.txt") << "' --lifetime-ms 30000 " << extraArguments
                << " \"$@\"\n";
        }
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    }
    ~FotekPeer() { stop(); }
    FotekPeer(const FotekPeer&) = delete;
    FotekPeer& operator=(const FotekPeer&) = delete;

    // The program path to configure.
    const std::string& path() const { return script_; }
    const TempDir& folder() const { return folder_; }

    // Starts the peer through a link of its own and waits until it serves.
    bool start() {
        control_.setProgram(script_);
        control_.setLink(dblink::kFotekService, dblink::kFotekTopic);
        control_.openLink();
        return QTest::qWaitFor([] { return fotekRuns(); }, kPeerWaitMs);
    }

    // Makes the peer send the lines to the service's topic.
    void sendFromPeer(std::string_view service, std::string_view topic, const Lines& lines) {
        Lines request{"SENDE", std::string(service), std::string(topic)};
        request.insert(request.end(), lines.begin(), lines.end());
        toPeer(request);
    }
    // The lines as an execute to the peer.
    void toPeer(const Lines& lines) {
        control_.setLink(dblink::kFotekService, dblink::kFotekTopic);
        control_.setProgram("/nonexistent/fotek");
        if (control_.openLink()) {
            control_.executeLines(lines);
        }
    }

    void stop() {
        if (fotekRuns()) {
            toPeer({"ENDE"});
            if (!QTest::qWaitFor([] { return !fotekRuns(); }, kPeerWaitMs)) {
                ADD_FAILURE() << "the test peer did not end";
            }
        }
    }

    // Every execute the peer received, without the test's own SENDE and ENDE.
    std::vector<Lines> received() const {
        std::vector<Lines> all;
        std::ifstream in(recordFile());
        for (std::string line; std::getline(in, line);) {
            Lines fields{""};
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '\t') {
                    fields.emplace_back();
                } else if (line[i] == '\\' && i + 1 < line.size()) {
                    fields.back() += line[++i] == 't' ? '\t' : line[i];
                } else {
                    fields.back() += line[i];
                }
            }
            if (fields[0] != "SENDE" && fields[0] != "ENDE") {
                all.push_back(fields);
            }
        }
        return all;
    }
    bool waitReceived(std::size_t count) const {
        return QTest::qWaitFor([&] { return received().size() >= count; }, kPeerWaitMs);
    }
    int starts() const {
        std::ifstream in(folder_.file("started.txt"));
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            ++count;
        }
        return count;
    }

private:
    std::string recordFile() const { return folder_.file("record.txt"); }

    TempDir folder_{"bildax-fotek"};
    std::string script_;
    dde::DbusClientLink control_;
};

} // namespace bildax::test
