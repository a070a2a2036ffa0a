// The whole program against a database peer on the private session bus that
// sends as fast as it can: every box its answers raise runs its own event
// loop, as in the running program, and the next executes arrive inside it.
#include "app/startup.h"
#include "dblink/fotek_lines.h"
#include "platform/dde/dde_names.h"
#include "platform/dde/dde_text.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "support/scripted_interaction.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

namespace bildax::shell {
namespace {

using Lines = std::vector<std::string>;

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A peer with its own connection to the bus, which sends executes to the
// viewer without waiting for their acknowledgements.
class RushingPeer {
public:
    RushingPeer() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kName)) {}
    ~RushingPeer() { QDBusConnection::disconnectFromBus(kName); }
    RushingPeer(const RushingPeer&) = delete;
    RushingPeer& operator=(const RushingPeer&) = delete;

    bool connected() const { return bus_.isConnected(); }

    void send(std::string_view topic, const Lines& lines) {
        const std::string wire = dde::toWireForm(lines);
        QDBusMessage call = QDBusMessage::createMethodCall(qs(dde::busName(dblink::kReplyService)),
                                                           qs(dde::objectPath(topic)),
                                                           qs(dde::kInterface), qs(dde::kExecute));
        call << QByteArray(wire.data(), static_cast<qsizetype>(wire.size()));
        call.setAutoStartService(false);
        calls_.push_back(bus_.asyncCall(call));
    }

    std::size_t sent() const { return calls_.size(); }
    // Executes whose reply (acknowledgement or error) has come.
    std::size_t answered() const {
        return static_cast<std::size_t>(
            std::count_if(calls_.begin(), calls_.end(),
                          [](const QDBusPendingCall& c) { return c.isFinished(); }));
    }
    // Replies that were errors, not acknowledgements.
    std::size_t errors() const {
        return static_cast<std::size_t>(std::count_if(
            calls_.begin(), calls_.end(), [](const QDBusPendingCall& c) { return c.isError(); }));
    }
    bool waitAllAnswered() const {
        return QTest::qWaitFor([this] { return answered() == sent(); }, kWaitMs);
    }

    static constexpr int kWaitMs = 20000;

private:
    static constexpr const char* kName = "rushing-peer";
    QDBusConnection bus_;
    std::vector<QDBusPendingCall> calls_;
};

struct RushCase {
    const char* name;
    // One round: these executes in this order; kRounds rounds are sent.
    std::vector<std::pair<std::string_view, Lines>> round;
};

void PrintTo(const RushCase& c, std::ostream* out) { *out << c.name; }

constexpr int kRounds = 10000;
constexpr int kReleasePollMs = 5;

class DatabasePeerTest : public ::testing::TestWithParam<RushCase> {
protected:
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
};

TEST_P(DatabasePeerTest, ABoxIsShownOnceAtATimeAndEveryExecuteIsAcknowledged) {
    Program program(StartValues{dir.path().toStdString(), ""}, app::startTable());
    ASSERT_TRUE(program.start());
    TSDIAppForm& form = *program.mainWindow();
    RushingPeer peer;
    ASSERT_TRUE(peer.connected());

    // Each box stays shown until every execute but those of the boxes shown
    // has been answered; then the innermost is closed.
    ui.runNestedLoops();
    QTimer release;
    QObject::connect(&release, &QTimer::timeout, [&] {
        const auto shown = static_cast<std::size_t>(ui.shownNow().size());
        if (shown > 0 && peer.answered() + shown >= peer.sent()) {
            ui.answerShown();
        }
    });
    ui.whileShown([&](const QString&) { release.start(kReleasePollMs); });

    for (int i = 0; i < kRounds; ++i) {
        for (const auto& [topic, lines] : GetParam().round) {
            peer.send(topic, lines);
        }
    }
    ASSERT_TRUE(peer.waitAllAnswered()) << peer.answered() << " of " << peer.sent();
    release.stop();
    EXPECT_EQ(peer.errors(), 0u);
    EXPECT_EQ(ui.mostShownAtOnce(), 1);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().constFirst().toStdString(), "nicht gefunden");

    // The viewer still takes what comes next.
    const std::string sample =
        qEnvironmentVariable("BILDAX_SOURCE_DIR").toStdString() + "/samples/beispiel.jpg";
    peer.send(dblink::kViewerTopic, {std::string(dblink::kZeige), sample});
    ASSERT_TRUE(peer.waitAllAnswered());
    EXPECT_EQ(form.bild.aktDateiname, sample);
    EXPECT_EQ(form.bild.dibBreite, 800);
    EXPECT_EQ(ui.messages().size(), 1);
    form.close();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DatabasePeerTest,
    testing::Values(RushCase{"infoNotFound", {{dblink::kViewerTopic, {"INFO", "bxnotfound"}}}},
                    RushCase{"searchWithoutHits", {{dblink::kSearchTopic, {"INFORW", "Ende"}}}},
                    RushCase{"bothTopics",
                             {{dblink::kViewerTopic, {"INFO", "bxnotfound"}},
                              {dblink::kSearchTopic, {"INFORW", "Ende"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bildax::shell
