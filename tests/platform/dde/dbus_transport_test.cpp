// The link and the service on a private session bus: a second connection
// in this process plays the other program where the bytes on the wire
// matter, the test peer program where a program must be started.
#include "platform/dde/dbus_client_link.h"
#include "platform/dde/dbus_service.h"
#include "platform/dde/dde_names.h"
#include "platform/dde/dde_text.h"
#include "support/temp_dir.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bildax::dde {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

// Milliseconds, for call timeouts and waits alike. qWaitFor returns as soon as its condition
// holds, so only a failing test takes this long.
constexpr int kWaitMs = 10000;

// The length is passed along because a string_view need not end in a NUL.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Passing the size keeps the NUL that ends the wire text; a conversion from a C string would drop
// it.
QByteArray bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A second connection to the bus, as another program has one.
class OtherProgram {
public:
    // The name identifies the connection inside this process, and Qt hands back an existing
    // connection for a name already in use. Programs that exist at the same time therefore need
    // different names. name_ is declared before bus_ because bus_ is opened with it.
    explicit OtherProgram(const char* name)
        : name_(QString::fromLatin1(name)),
          bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_)) {}
    // Closes the connection by name. A copy would close it a second time, under the original's
    // feet, so copying is ruled out.
    ~OtherProgram() { QDBusConnection::disconnectFromBus(name_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    QDBusConnection& bus() { return bus_; }

    // Asynchronous on purpose: the service under test lives in this same thread, and a blocking
    // call would keep its handler from running. Tests wait with waitFinished instead. `member` can
    // be replaced to call a method that the topic does not have.
    QDBusPendingCall execute(std::string_view service, const QString& path,
                             const QVariant& argument, const QString& member = qs(kExecute)) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(qs(busName(service)), path, qs(kInterface), member);
        call << argument;
        return bus_.asyncCall(call, kWaitMs);
    }

private:
    QString name_;
    QDBusConnection bus_;
};

// Takes every message sent to the topics under the prefix and keeps it.
class Capture final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    // Returning true tells Qt that the message has been dealt with; otherwise Qt would answer with
    // an error of its own.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        received.push_back(message);
        connection.send(message.createReply());
        return true;
    }
    std::vector<QDBusMessage> received;
};

// Processes events while it waits, which is what lets a DbusService in this process receive the
// call and answer it.
bool waitFinished(QDBusPendingCall& call) {
    return QTest::qWaitFor([&] { return call.isFinished(); }, kWaitMs);
}

bool hasOwner(std::string_view service) {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(qs(busName(service)));
}

TEST(DbusClientLinkTest, SendsTheWireFormByteForByteToTheTopicsPath) {
    OtherProgram fotek("capture-fotek");
    Capture capture;
    // SubPath sends everything below the prefix to the one object, so the path that arrives shows
    // which topic the link addressed.
    ASSERT_TRUE(
        fotek.bus().registerVirtualObject("/de/bildax/dde", &capture, QDBusConnection::SubPath));
    ASSERT_TRUE(fotek.bus().registerService("de.bildax.dde.ftk11"));

    DbusClientLink link;
    link.setLink("ftk11", "fotek11");
    ASSERT_TRUE(link.openLink());
    // The peer is the unique name of the connection that owns the service, not the service name.
    EXPECT_EQ(link.peer(), fotek.bus().baseService());
    ASSERT_TRUE(link.executeLines({"SUCHE", "", "pikt12", "bildax12"}));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !capture.received.empty(); }, kWaitMs));
    const QDBusMessage& call = capture.received.front();
    EXPECT_EQ(call.path(), "/de/bildax/dde/fotek11");
    EXPECT_EQ(call.interface(), "de.bildax.dde.Topic");
    EXPECT_EQ(call.member(), "Execute");
    EXPECT_EQ(call.signature(), "ay");
    // Every line ends in CR LF, the empty one too, and a single NUL closes the text: 7 + 2 + 8 +
    // 10 + 1 = 28 bytes. The s suffix matters, since it counts the NUL that a plain literal would
    // lose.
    EXPECT_EQ(call.arguments().constFirst().toByteArray(),
              bytes("SUCHE\r\n\r\npikt12\r\nbildax12\r\n\0"s));

    // A second request before anything was answered goes out as well.
    ASSERT_TRUE(link.executeLines({"SUCHEPIC", "/a.bmp", "pikt12", "bildax12a"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.received.size() == 2; }, kWaitMs));

    // The name is given back because later tests require that nobody serves ftk11, and the object
    // is unregistered before `capture` goes out of scope.
    fotek.bus().unregisterService("de.bildax.dde.ftk11");
    fotek.bus().unregisterObject("/de/bildax/dde", QDBusConnection::UnregisterTree);
}

TEST(DbusClientLinkTest, SendsNothingWithoutAConversationOrWithLinesItCannotCarry) {
    OtherProgram fotek("capture-refused");
    Capture capture;
    ASSERT_TRUE(
        fotek.bus().registerVirtualObject("/de/bildax/dde", &capture, QDBusConnection::SubPath));
    ASSERT_TRUE(fotek.bus().registerService("de.bildax.dde.ftk11"));

    DbusClientLink link;
    link.setLink("ftk11", "fotek11");
    EXPECT_FALSE(link.executeLines({"SUCHE", "x"})); // not opened
    ASSERT_TRUE(link.openLink());
    // A line break inside a line would reach the other side as two lines, so the whole request is
    // refused.
    EXPECT_FALSE(link.executeLines({"SUCHE", "/tmp/a\nb.jpg", "pikt12", "bildax12"}));
    link.closeLink();
    EXPECT_FALSE(link.executeLines({"SUCHE", "x"}));
    // setLink closes what the link held.
    ASSERT_TRUE(link.openLink());
    // The same service and topic as before: even setting equal values ends the conversation.
    link.setLink("ftk11", "fotek11");
    EXPECT_FALSE(link.isOpen());

    // Only this one reaches the other side.
    ASSERT_TRUE(link.openLink());
    ASSERT_TRUE(link.executeLines({"ENDE"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !capture.received.empty(); }, kWaitMs));
    // Leaves time for a wrongly sent request to turn up. Messages of one connection arrive in
    // order, so an earlier one would also stand in front of ENDE.
    QTest::qWait(100);
    ASSERT_EQ(capture.received.size(), 1u);
    EXPECT_EQ(capture.received.front().arguments().constFirst().toByteArray(),
              bytes("ENDE\r\n\0"s));

    fotek.bus().unregisterService("de.bildax.dde.ftk11");
    fotek.bus().unregisterObject("/de/bildax/dde", QDBusConnection::UnregisterTree);
}

// A shell script in a temporary folder that runs the test peer with a file
// that counts its starts.
class PeerProgram {
public:
    // The exec makes the peer take the shell's place, and "$@" hands on the arguments unchanged.
    // The lifetime bounds a peer that a failed test leaves behind. The file must be closed before
    // it is started, because Linux refuses to execute a file that is still open for writing.
    explicit PeerProgram(const std::string& scriptName) {
        script_ = folder_ / scriptName;
        std::ofstream out(script_);
        out << "#!/bin/sh\nexec '" << FOTEK_PEER << "' --started '" << startedFile()
            << "' --lifetime-ms 30000 \"$@\"\n";
        out.close();
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    }

    std::string path() const { return script_.string(); }
    const test::TempDir& folder() const { return folder_; }
    std::string startedFile() const { return folder_.file("started.txt"); }
    // One line for each start; as long as the peer has not run there is no file and the list is
    // empty.
    Lines starts() const {
        Lines lines;
        std::ifstream in(startedFile());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    // Declared before script_, whose path is built inside this folder.
    test::TempDir folder_{"bildax-peer"};
    std::filesystem::path script_;
};

// Ends the peer that serves ftk11 and waits until the name is free.
void endPeer() {
    DbusClientLink link;
    link.setLink("ftk11", "fotek11");
    // If the peer has already gone, openLink tries to start a program. A path that does not exist
    // keeps this cleanup from launching a new one.
    link.setProgram("/nonexistent/fotek");
    if (link.openLink()) {
        link.executeLines({"ENDE"});
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return !hasOwner("ftk11"); }, kWaitMs));
}

TEST(DbusClientLinkTest, StartsTheConfiguredProgramWhenNobodyServesAndNotAgainLater) {
    // With an owner present openLink would connect and start nothing, and the count of starts
    // would mean nothing.
    ASSERT_FALSE(hasOwner("ftk11"));
    // A name with blanks, a quote and a semicolon: the program is started
    // by that name as it stands, through no shell and split nowhere.
    PeerProgram peer("mein fo\"tek; rm start");
    DbusClientLink link;
    link.setProgram(peer.path());
    link.setLink("ftk11", "fotek11");
    link.openLink(); // the one attempt right after the start usually finds nobody yet

    ASSERT_TRUE(QTest::qWaitFor([] { return hasOwner("ftk11"); }, kWaitMs));
    // The line carries no topic: a configured program is started without one, unlike the start by
    // service name in the next test.
    EXPECT_EQ(peer.starts(), (Lines{"started"}));

    // The next request finds it running and starts nothing.
    link.setLink("ftk11", "fotek11");
    EXPECT_TRUE(link.openLink());
    EXPECT_EQ(peer.starts(), (Lines{"started"}));
    endPeer();
}

TEST(DbusClientLinkTest, WithoutAPathStartsTheServiceNameWithTheTopic) {
    ASSERT_FALSE(hasOwner("ftk11"));
    // The script bears the service name, since that name is what gets looked up in PATH when no
    // program is set.
    PeerProgram peer("ftk11");
    const QByteArray oldPath = qgetenv("PATH");
    // The folder goes in front, so the script wins over any other program of that name.
    qputenv("PATH", QByteArray::fromStdString(peer.folder().str()) + ":" + oldPath);
    DbusClientLink link;
    link.setLink("ftk11", "fotek11");
    link.openLink();
    // Restored before the first assertion that could leave the test; the started peer already has
    // its own copy of the environment.
    qputenv("PATH", oldPath);

    ASSERT_TRUE(QTest::qWaitFor([] { return hasOwner("ftk11"); }, kWaitMs));
    EXPECT_EQ(peer.starts(), (Lines{"started fotek11"}));
    endPeer();
}

TEST(DbusClientLinkTest, AProgramThatCannotStartIsNotRetried) {
    test::TempDir folder("bildax-nostart");
    const std::string notExecutable = folder.file("fotek");
    test::writeFile(notExecutable, "not a program");
    DbusClientLink link;
    link.setProgram(notExecutable);
    link.setLink("ftk11", "fotek11");
    // The failed start ends the attempt, so no conversation exists and the request below is
    // refused as well.
    EXPECT_FALSE(link.openLink());
    EXPECT_FALSE(link.executeLines({"SUCHE", "", "pikt12", "bildax12"}));
}

TEST(DbusServiceTest, HandsTheLinesToTheTopicAndAcknowledgesAfterTheHandler) {
    DbusService service("pikt12");
    EXPECT_TRUE(service.ownsName());
    EXPECT_EQ(service.busName(), "de.bildax.dde.pikt12");

    OtherProgram fotek("sender-ack");
    // Declared ahead of the handler, which looks at it by reference. It is filled before any
    // events are processed, so it holds the call by the time the handler runs.
    std::optional<QDBusPendingCall> call;
    std::vector<Lines> received;
    // Starts as true, the failing value, so a handler that never ran is noticed.
    bool answeredWhileHandling = true;
    service.serveTopic("bildax12", [&](const Lines& lines) {
        received.push_back(lines);
        // Events run inside the handler, as inside a modal dialog.
        QTest::qWait(200);
        // An acknowledgement sent too early would have arrived during the wait above.
        answeredWhileHandling = call->isFinished();
    });
    call = fotek.execute("pikt12", "/de/bildax/dde/bildax12", bytes("INFO\r\nbxnotfound\r\n\0"s));
    ASSERT_TRUE(waitFinished(*call));
    EXPECT_FALSE(call->isError()) << call->error().message().toStdString();
    EXPECT_FALSE(answeredWhileHandling);
    // Neither the last CR LF nor the NUL produces an extra empty line.
    EXPECT_EQ(received, (std::vector<Lines>{{"INFO", "bxnotfound"}}));
}

TEST(DbusServiceTest, TopicsAreMatchedWithoutCaseAndReachOnlyTheirHandler) {
    DbusService service("pikt12");
    std::vector<std::string> seen;
    service.serveTopic("bildax12", [&](const Lines& lines) { seen.push_back("12:" + lines[0]); });
    // Registered in mixed case, then asked for, called and stopped in other spellings. bildax12 is
    // the beginning of this name, and still neither handler receives the other's message.
    service.serveTopic("BILDAX12a", [&](const Lines& lines) { seen.push_back("12a:" + lines[0]); });
    EXPECT_TRUE(service.serves("bildax12A"));

    OtherProgram fotek("sender-topics");
    for (const char* path :
         {"/de/bildax/dde/bildax12", "/de/bildax/dde/Bildax12A", "/de/bildax/dde/BILDAX12"}) {
        QDBusPendingCall call = fotek.execute("pikt12", path, bytes("X\r\n\0"s));
        ASSERT_TRUE(waitFinished(call));
        EXPECT_FALSE(call.isError()) << path;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"12:X", "12a:X", "12:X"}));

    service.stopTopic("bildax12a");
    QDBusPendingCall stopped = fotek.execute("pikt12", "/de/bildax/dde/bildax12a", QByteArray());
    ASSERT_TRUE(waitFinished(stopped));
    // A stopped topic answers exactly like one that was never served.
    EXPECT_EQ(stopped.error().type(), QDBusError::UnknownObject);
}

TEST(DbusServiceTest, RefusesWhatIsNoExecuteOfAServedTopic) {
    DbusService service("pikt12");
    int handled = 0;
    service.serveTopic("bildax12", [&](const Lines&) { ++handled; });
    OtherProgram fotek("sender-errors");

    struct Case {
        const char* path;
        QVariant argument;
        const char* member;
        QDBusError::ErrorType error;
    };
    // Each case departs from a valid call in one point: the topic, the type of the argument (a
    // string instead of bytes) or the method. The handler must see none of them.
    const std::vector<Case> cases{
        {"/de/bildax/dde/bildax99", QByteArray("X"), "Execute", QDBusError::UnknownObject},
        {"/de/bildax/dde/bildax12", QString("X"), "Execute", QDBusError::InvalidArgs},
        {"/de/bildax/dde/bildax12", QByteArray("X"), "Poke", QDBusError::UnknownMethod},
    };
    for (const Case& c : cases) {
        QDBusPendingCall call = fotek.execute("pikt12", c.path, c.argument, c.member);
        ASSERT_TRUE(waitFinished(call));
        EXPECT_EQ(call.error().type(), c.error) << c.path << " " << c.member;
    }
    EXPECT_EQ(handled, 0);
}

// The acknowledgement says that the request was delivered, not that it succeeded, so the sender
// gets no error and is not left waiting for its timeout.
TEST(DbusServiceTest, AcknowledgesAlsoWhenTheHandlerThrows) {
    DbusService service("pikt12");
    service.serveTopic("bildax12", [](const Lines&) { throw std::runtime_error("kaputt"); });
    OtherProgram fotek("sender-throw");
    QDBusPendingCall call = fotek.execute("pikt12", "/de/bildax/dde/bildax12", bytes("A\r\n"));
    ASSERT_TRUE(waitFinished(call));
    EXPECT_FALSE(call.isError());
}

TEST(DbusServiceTest, ReadsAHugeMessageWithinTheBounds) {
    DbusService service("pikt12");
    std::size_t lineCount = 0;
    std::size_t longest = 0;
    service.serveTopic("bildax12", [&](const Lines& lines) {
        lineCount = lines.size();
        for (const auto& line : lines) {
            longest = std::max(longest, line.size());
        }
    });
    OtherProgram fotek("sender-huge");
    std::string huge;
    for (int i = 0; i < 20000; ++i) {
        // 300 characters and CR LF make 302 bytes a line, 6040000 bytes in all.
        huge += std::string(300, 'x') + "\r\n";
    }
    QDBusPendingCall call = fotek.execute("pikt12", "/de/bildax/dde/bildax12", bytes(huge));
    ASSERT_TRUE(waitFinished(call));
    EXPECT_FALSE(call.isError());
    // As many whole lines as fit below the read limit, plus the one that the limit cuts through.
    EXPECT_EQ(lineCount, kReadLimit / 302 + 1);
    EXPECT_EQ(longest, kMaxLineChars);
}

TEST(DbusServiceTest, ASecondOwnerWaitsInLineAndTakesOverWhenTheFirstEnds) {
    // A connection of its own is needed, because a bus name is owned by a connection: two services
    // on one connection would not compete for it.
    OtherProgram second("second-viewer");
    auto first = std::make_unique<DbusService>("pikt12");
    DbusService waiting("pikt12", second.bus());
    EXPECT_TRUE(first->ownsName());
    EXPECT_FALSE(waiting.ownsName());
    // Ending the first service frees the name, and the bus passes it to the next in line. The news
    // arrives as an event, hence the wait below.
    first.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return waiting.ownsName(); }, kWaitMs));
}

TEST(DbusServiceTest, IntrospectionShowsTheExecuteMethod) {
    DbusService service("pikt12");
    service.serveTopic("bildax12", [](const Lines&) {});
    OtherProgram viewer("introspect");
    QDBusPendingCall call = viewer.bus().asyncCall(
        QDBusMessage::createMethodCall("de.bildax.dde.pikt12", "/de/bildax/dde/bildax12",
                                       "org.freedesktop.DBus.Introspectable", "Introspect"));
    ASSERT_TRUE(waitFinished(call));
    const QDBusMessage reply = call.reply();
    // An error reply can carry a text argument as well, so the type is settled before the argument
    // is read as XML.
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    const QString xml = reply.arguments().constFirst().toString();
    EXPECT_TRUE(xml.contains("<interface name=\"de.bildax.dde.Topic\">")) << xml.toStdString();
    // "ay", an array of bytes, is the signature that the client link sends.
    EXPECT_TRUE(xml.contains("<arg name=\"text\" type=\"ay\" direction=\"in\"/>"));
}

} // namespace
} // namespace bildax::dde
