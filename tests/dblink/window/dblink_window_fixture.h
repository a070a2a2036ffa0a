// A main window with the open roads, the lists and the database link
// attached and both database dialogs created, on a temporary program
// folder, beside a test peer that plays the database on the private
// session bus of the test run.
#pragma once

#include "dblink/peer_fixture.h"
#include "dblink/window/database_commands.h"
#include "dblink/window/preview_box.h"
#include "dblink/window/tdatabaseinfo.h"
#include "dblink/window/tsuchen.h"
#include "platform/dde/dbus_service.h"
#include "shell/lists/selected_file.h"
#include "shell/open/open_fixture.h"

#include <QImage>
#include <QLineEdit>
#include <QListWidget>

#include <memory>

namespace bildax::dblink {

using Lines = std::vector<std::string>;

class DbLinkWindowTest : public shell::OpenRoadsTest {
protected:
    // The window with every part and dialog, shown once; the database path
    // set to the peer's program unless `withPath` is false, and `moreDde`
    // (lines "key=value\n") added to the section [DDE].
    shell::TSDIAppForm& createAll(const std::vector<std::string>& replies = {},
                                  bool withPath = true, const std::string& moreDde = "") {
        peer = std::make_unique<test::FotekPeer>(replies);
        if (withPath) {
            writeIni("[DDE]\nFOTEK=" + peer->path() + "\n" + moreDde);
        }
        createParts();
        form->attach<DatabaseCommands>(open());
        form->addForm("Tdatabaseinfo", std::make_unique<Tdatabaseinfo>(*form));
        form->addForm("Tsuchen", std::make_unique<Tsuchen>(*form));
        form->show();
        return *form;
    }

    void TearDown() override {
        if (form) {
            form->close();
            form.reset();
        }
        peer.reset();
        shell::OpenRoadsTest::TearDown();
    }

    DatabaseCommands& commands() const { return *form->part<DatabaseCommands>(); }
    Tdatabaseinfo& info() const { return form->dialog<Tdatabaseinfo>(); }
    Tsuchen& suchen() const { return form->dialog<Tsuchen>(); }
    bool unlocked() const { return form->button("askftk").isEnabled(); }

    // An answer from the peer to one of the viewer's topics, and waiting
    // until it has been handled (a "MARKE" after it has reached the topic).
    void answer(const Lines& lines) { answerTo(kViewerTopic, lines); }
    void answerSearch(const Lines& lines) { answerTo(kSearchTopic, lines); }
    void answerTo(std::string_view topic, const Lines& lines) {
        bool marked = false;
        auto& service = *commands().service();
        service.serveTopic("marke", [&](const Lines&) { marked = true; });
        peer->sendFromPeer(kReplyService, topic, lines);
        peer->sendFromPeer(kReplyService, "marke", {"MARKE"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return marked; }, test::kPeerWaitMs));
        service.stopTopic("marke");
    }

    // Waits until the peer has received `count` executes.
    std::vector<Lines> receivedAfter(std::size_t count) const {
        EXPECT_TRUE(peer->waitReceived(count));
        return peer->received();
    }

    // A picture file the preview box can read, of w x h pixels.
    std::string bmp(const char* name, int w = 8, int h = 6) const {
        const std::string full = file(name);
        shell::writePicture(full, pictfilter::kTypeBmp, w, h);
        return full;
    }

    std::unique_ptr<test::FotekPeer> peer;
};

} // namespace bildax::dblink
