// The main window's side of the database link over the bus: the
// information request and its answer in the information dialog, the
// database's "ZEIGE", and a link that is not set up.
#include "dblink_window_fixture.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTimer>

namespace bildax::dblink {
namespace {

// A full answer: the word and eleven values in the order volume, path, name, title, height, width,
// depth, date, time, size, preview. Height comes before width, so 480 belongs to edithoehe and 640
// to editbreite.
Lines infoLines(const std::string& preview) {
    return {"INFO", "Volume 7", "/archiv/tiere", "hund.jpg", "Der Hund", "480",
            "640",  "24",       "01.02.1997",    "12:34:56", "123456",   preview};
}

// Script entry for the peer: the request word and the reply lines, separated by tabs.
std::string joinedReply(const std::string& word, const Lines& lines) {
    std::string text = word;
    for (const auto& line : lines) {
        text += "\t" + line;
    }
    return text;
}

// Drives the real main window and its dialogs while a test peer plays the database. The dialogs
// are answered by handlers that a test registers beforehand.
class DatabaseCommandsTest : public DbLinkWindowTest {
protected:
    // Script of the information dialog: what it showed, and whether the
    // window was locked meanwhile.
    struct InfoShown {
        std::map<std::string, QString> edits;
        bool locked = false;
        bool previewShown = false;
    };
    std::vector<InfoShown> shown;
    // Must be called before the answer arrives. The handler runs while the dialog is up, which is
    // the one moment when its fields and the lock can be seen together, and then presses BitBtn1
    // so that the showing ends. It serves later showings as well, adding one entry to shown for
    // each.
    void recordInfoDialog() {
        ui.onDialog(QStringLiteral("Tdatabaseinfo"), [this](QDialog& d) {
            auto& dialog = static_cast<Tdatabaseinfo&>(d);
            InfoShown s;
            for (const MotivFeld& feld : kMotivFelder) {
                s.edits[feld.edit] = dialog.edit(feld.edit).text();
            }
            s.locked = !unlocked();
            s.previewShown = dialog.Image1->showsPicture();
            shown.push_back(s);
            dialog.BitBtn1->click();
        });
    }
};

// The whole way round: the button sends "SUCHE", the peer replies from its script, and the dialog
// shows the values. The preview file is written first because its path is part of the script.
TEST_F(DatabaseCommandsTest, AbfrageWithoutAPictureSendsAnEmptyNameAndShowsTheAnswer) {
    const std::string preview = bmp("vorschau.bmp");
    createAll({joinedReply("SUCHE", infoLines(preview))});
    ASSERT_TRUE(peer->start());
    recordInfoDialog();
    form->button("askftk").click();

    EXPECT_EQ(receivedAfter(1), (std::vector<Lines>{{"SUCHE", "", "pikt12", "bildax12"}}));
    // receivedAfter has waited for the request alone. The answer comes back later, so the dialog
    // needs a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }, test::kPeerWaitMs));
    const InfoShown& s = shown.front();
    EXPECT_EQ(s.edits.at("Editvolume"), "Volume 7");
    EXPECT_EQ(s.edits.at("editpfad"), "/archiv/tiere");
    EXPECT_EQ(s.edits.at("Editname"), "hund.jpg");
    EXPECT_EQ(s.edits.at("Edittitel"), "Der Hund");
    EXPECT_EQ(s.edits.at("edithoehe"), "480");
    EXPECT_EQ(s.edits.at("editbreite"), "640");
    EXPECT_EQ(s.edits.at("edittiefe"), "24");
    EXPECT_EQ(s.edits.at("editdatum"), "01.02.1997");
    EXPECT_EQ(s.edits.at("editzeit"), "12:34:56");
    EXPECT_EQ(s.edits.at("editgroesse"), "123456");
    EXPECT_TRUE(s.previewShown);
    // This was noted while the dialog was up; the check at the end of the test shows that the lock
    // was given back.
    EXPECT_TRUE(s.locked);
    EXPECT_EQ(info().vorschauDatei(), preview);
    EXPECT_TRUE(unlocked());
}

// The request carries the full path of the open picture, not its bare name.
TEST_F(DatabaseCommandsTest, TheMenuItemAsksAboutTheShownFile) {
    createAll();
    ASSERT_TRUE(peer->start());
    const std::string picture = bmp("gezeigt.bmp");
    ASSERT_TRUE(open().openForUser(picture, shell::OpenRoads::Lock::Yes));
    form->action("Info1").trigger();
    EXPECT_EQ(receivedAfter(1), (std::vector<Lines>{{"SUCHE", picture, "pikt12", "bildax12"}}));
}

TEST_F(DatabaseCommandsTest, InfoWithFewerAndMoreLinesAndNotFound) {
    createAll();
    ASSERT_TRUE(peer->start());
    recordInfoDialog();
    answer({"INFO", "Volume", "/pfad"});
    // With the extra line this answer has twelve values. The twelfth is dropped, and the preview
    // keeps its place as the eleventh.
    Lines more = infoLines("/nirgends.bmp");
    more.push_back("zwoelf");
    answer(more);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].edits.at("Editvolume"), "Volume");
    EXPECT_EQ(shown[0].edits.at("editpfad"), "/pfad");
    EXPECT_EQ(shown[0].edits.at("Editname"), "");
    EXPECT_EQ(shown[0].edits.at("editgroesse"), "");
    EXPECT_EQ(shown[1].edits.at("editgroesse"), "123456");
    // The preview's name is kept even though there is no such file.
    EXPECT_EQ(info().vorschauDatei(), "/nirgends.bmp");

    answer({"INFO", "bxnotfound"});
    EXPECT_EQ(ui.messages(), QStringList{"nicht gefunden"});
    // "bxnotfound" brings up a message in place of the dialog, so no third showing is recorded.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(unlocked());
}

// The dialog object is used again for each answer, so a preview that cannot be loaded leaves the
// earlier picture standing. The stored file name does move on: after the third answer it names
// vorschau.jpg although the picture is still that of erste.bmp.
TEST_F(DatabaseCommandsTest, ASecondShowingWithAnUnreadablePreviewKeepsTheFirst) {
    createAll();
    ASSERT_TRUE(peer->start());
    recordInfoDialog();
    answer(infoLines(bmp("erste.bmp")));
    // Starts like a bitmap but holds no picture, so loading has to fail on the content and not on
    // the extension.
    test::writeFile(file("kaputt.bmp"), "BM kein Bild");
    answer(infoLines(file("kaputt.bmp")));
    answer(infoLines(file("vorschau.jpg")));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0].previewShown);
    EXPECT_TRUE(shown[1].previewShown);
    EXPECT_TRUE(shown[2].previewShown);
    EXPECT_EQ(info().vorschauDatei(), file("vorschau.jpg"));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The unusual size of 9 by 5 proves that this very picture was loaded. The three answers before
// it, one with a missing file and two with the word in another case, must leave the window without
// a picture.
TEST_F(DatabaseCommandsTest, ZeigeOpensAnExistingFileOnTheUsersRoadInsideTheLock) {
    createAll();
    ASSERT_TRUE(peer->start());
    const std::string picture = bmp("zeige.bmp", 9, 5);
    answer({"ZEIGE", file("fehlt.bmp")});
    answer({"zeige", picture});
    answer({"Zeige", picture});
    EXPECT_EQ(form->bild.aktDib, 0u);

    answer({"ZEIGE", picture});
    EXPECT_EQ(form->bild.aktDateiname, picture);
    EXPECT_EQ(form->bild.dibBreite, 9);
    // The file also enters the file list, and it is the sole entry, so the ignored answers left no
    // trace there.
    EXPECT_EQ(listen().fileliste().entries(), Lines{picture});
    EXPECT_TRUE(unlocked());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Sets the window up by hand in place of createAll. The order counts: the peer comes first because
// its path goes into the ini file, and the ini file is written before the parts that read it are
// created.
TEST_F(DatabaseCommandsTest, ZeigeAsksTheAccessPasswordInsideTheLock) {
    peer = std::make_unique<test::FotekPeer>();
    writeIni("[DDE]\nsuchen=geheim\nFOTEK=" + peer->path() + "\n");
    createParts();
    form->attach<DatabaseCommands>(open());
    form->addForm("Tdatabaseinfo", std::make_unique<Tdatabaseinfo>(*form));
    form->show();
    ASSERT_TRUE(peer->start());

    answerPrompts(QString()); // cancelled: nothing is opened
    answer({"ZEIGE", bmp("geschuetzt.bmp")});
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(form->bild.aktDib, 0u);
    EXPECT_TRUE(unlocked());

    // Noted from inside the prompt, since the lock is free again by the time the answer has been
    // handled.
    bool lockedWhileAsked = false;
    ui.onDialog(QStringLiteral("TPasswortabfrage"), [&](QDialog& d) {
        lockedWhileAsked = !unlocked();
        auto& prompt = static_cast<shell::TPasswortabfrage&>(d);
        QTest::keyClicks(prompt.passwort, QStringLiteral("geheim"));
        prompt.BitBtn1->click();
    });
    // The same file as in the cancelled try. Cancelling must leave nothing behind that stops a
    // later open or skips the prompt.
    answer({"ZEIGE", file("geschuetzt.bmp")});
    EXPECT_TRUE(lockedWhileAsked);
    EXPECT_EQ(form->bild.aktDateiname, file("geschuetzt.bmp"));
    EXPECT_TRUE(unlocked());
}

// The scope marks the picture as being worked on for the length of the block. The "ZEIGE" arriving
// meanwhile is turned down, not queued: after the scope has ended there is still no picture.
TEST_F(DatabaseCommandsTest, ZeigeWhileOtherWorkOnThePictureRunsIsRefusedWithABeep) {
    createAll();
    ASSERT_TRUE(peer->start());
    {
        const shell::PictureWork::Scope scope(form->work());
        answer({"ZEIGE", bmp("spaeter.bmp")});
    }
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(form->bild.aktDib, 0u);
}

// What a database sends while a "ZEIGE" open shows its error message or its
// password prompt (the box's own loop dispatches it): a "ZEIGE" is refused by
// the work guard, of two "nicht gefunden" one is shown, inside the open's box.
struct OpenBoxCase {
    const char* name;
    bool password; // the access password is set: the open asks for it
    bool broken;   // the file cannot be read: the open says so
    // The texts in the order in which their boxes come up. The password prompt is a dialog and
    // does not count here.
    std::vector<const char*> messages;
};

// Lets a failing case be reported by its name instead of a dump of the struct's bytes.
void PrintTo(const OpenBoxCase& c, std::ostream* out) { *out << c.name; }

class ZeigeInsideAnOpensBoxTest : public DatabaseCommandsTest,
                                  public testing::WithParamInterface<OpenBoxCase> {};

// The first "ZEIGE" brings up a box. From within that box's loop the peer sends "ZEIGE", "INFO
// bxnotfound", "ZEIGE", "INFO bxnotfound" and a marker. Both "ZEIGE" are refused with a beep, the
// first "INFO" puts its message on top, and the second is dropped while that message is up. Hence
// two beeps and at most two boxes at once. Then the boxes are answered from the inside out, and
// the first open carries on.
TEST_P(ZeigeInsideAnOpensBoxTest, IsRefusedAndNothingNestsFurther) {
    const OpenBoxCase& c = GetParam();
    createAll({}, true, c.password ? "suchen=geheim\n" : "");
    ASSERT_TRUE(peer->start());
    const std::string first = bmp("erste.bmp");
    if (c.broken) {
        test::writeFile(first, "BM kein Bild");
    }
    const std::string other = bmp("andere.bmp");

    QDialog* prompt = nullptr;
    // Types the password but does not press the button. The dialog is remembered so that the timer
    // can confirm it after the nested answers have been dealt with.
    ui.onDialog(QStringLiteral("TPasswortabfrage"), [&](QDialog& d) {
        prompt = &d;
        QTest::keyClicks(static_cast<shell::TPasswortabfrage&>(d).passwort,
                         QStringLiteral("geheim"));
    });
    // Inside the first box the database sends; once all of it has been
    // handled, each box is answered, the innermost first.
    bool sent = false;
    bool handled = false;
    auto& service = *commands().service();
    // The marker is sent last and over the same service, so its arrival means that the answers
    // before it have been delivered.
    service.serveTopic("innen", [&](const Lines&) { handled = true; });
    ui.runNestedLoops();
    QTimer release;
    // Answers one box per tick, and none before the marker has arrived. The last entry of shownNow
    // is the innermost box: a dialog is confirmed through its button, a message through
    // answerShown. The next tick then finds the box below it.
    QObject::connect(&release, &QTimer::timeout, [&] {
        if (!handled || ui.shownNow().isEmpty()) {
            return;
        }
        if (ui.shownNow().back().startsWith(QStringLiteral("dialog:")) && prompt != nullptr) {
            static_cast<shell::TPasswortabfrage*>(prompt)->BitBtn1->click();
        } else {
            ui.answerShown();
        }
    });
    ui.whileShown([&](const QString&) {
        // This callback runs for the nested message too. Without the flag, that box would send the
        // whole series again.
        if (!sent) {
            sent = true;
            for (const Lines& lines : {Lines{"ZEIGE", other}, Lines{"INFO", "bxnotfound"},
                                       Lines{"ZEIGE", other}, Lines{"INFO", "bxnotfound"}}) {
                peer->sendFromPeer(kReplyService, kViewerTopic, lines);
            }
            peer->sendFromPeer(kReplyService, "innen", {"MARKE"});
        }
        release.start(5);
    });
    answer({"ZEIGE", first});
    // The topic's handler refers to local variables of this test, so it is taken off the service
    // before they go.
    service.stopTopic("innen");

    EXPECT_TRUE(handled);
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(ui.mostShownAtOnce(), 2);
    QStringList expected;
    for (const char* m : c.messages) {
        expected << QString::fromUtf8(m);
    }
    EXPECT_EQ(ui.messages().join('|').toStdString(), expected.join('|').toStdString());
    // The refused opens must not spoil the first one: with a readable file its picture is there
    // afterwards, with a broken one there is none.
    EXPECT_EQ(form->bild.aktDib != 0, !c.broken);
    EXPECT_TRUE(unlocked());

    // Afterwards a "ZEIGE" opens its file again.
    answer({"ZEIGE", other});
    EXPECT_EQ(form->bild.aktDateiname, other);
    // Still one prompt after the last open: the refused "ZEIGE" did not ask, and once the password
    // has been given the next open does not ask again.
    EXPECT_EQ(ui.dialogsShown().count(QStringLiteral("TPasswortabfrage")), c.password ? 1 : 0);
}

// In the first case the load error is the outer box, so its text comes before "nicht gefunden". In
// the second the outer box is the prompt, which leaves a single message.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ZeigeInsideAnOpensBoxTest,
    testing::Values(
        OpenBoxCase{"errorMessage", false, true, {"Fehler beim Laden ", "nicht gefunden"}},
        OpenBoxCase{"passwordPrompt", true, false, {"nicht gefunden"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A second peer is started here, and the fixture's own one is not. The window has sent nothing, so
// the picture can come only from the peer's own "ZEIGE".
TEST_F(DatabaseCommandsTest, ZeigeSentUnaskedByTheDatabaseAtItsStart) {
    createAll();
    const std::string picture = bmp("unaufgefordert.bmp");
    test::FotekPeer unasked({}, "--zeige '" + picture + "'");
    ASSERT_TRUE(unasked.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->bild.aktDib != 0; }, test::kPeerWaitMs));
    EXPECT_EQ(form->bild.aktDateiname, picture);
}

// Goes through the buttons, the menu items and the direct call. The peer is running and has a
// reply ready for "SUCHE", so a request that slipped out would be seen in what it received.
TEST_F(DatabaseCommandsTest, WithoutADatabasePathNothingIsSentAndNothingShown) {
    createAll({joinedReply("SUCHE", infoLines(""))}, false);
    ASSERT_TRUE(peer->start());
    ui.refuseAll();
    form->button("askftk").click();
    form->action("Info1").trigger();
    form->button("searchftk").click();
    form->action("Stichwortliste1").trigger();
    commands().Send_to_FOTEK("FREI");
    peer->toPeer({"MARKE"});
    // The marker was sent after the commands, so finding it alone proves that none of them sent a
    // block.
    EXPECT_EQ(receivedAfter(1), (std::vector<Lines>{{"MARKE"}}));
    EXPECT_TRUE(ui.dialogsShown().isEmpty());
}

// The ini file is changed after the window has been shown. The click must still launch the peer
// from the old path, which the count of starts and the link's program both confirm.
TEST_F(DatabaseCommandsTest, TheDatabaseIsStartedFromThePathReadAtTheFirstShowing) {
    createAll();
    EXPECT_EQ(commands().motclient().program(), peer->path());
    // A new path on the options dialog reaches this link only at the next start.
    form->iniDatei().WriteString("DDE", "FOTEK", "/opt/anderes/fotek");
    form->button("askftk").click();
    ASSERT_TRUE(QTest::qWaitFor([] { return test::fotekRuns(); }, test::kPeerWaitMs));
    EXPECT_EQ(peer->starts(), 1);
    EXPECT_EQ(commands().motclient().program(), peer->path());
}

TEST_F(DatabaseCommandsTest, SendToFotekSendsThreeLinesAndClosesTheLink) {
    createAll();
    ASSERT_TRUE(peer->start());
    commands().Send_to_FOTEK("EIGENE ZEILE");
    EXPECT_EQ(receivedAfter(1), (std::vector<Lines>{{"EIGENE ZEILE", "pikt12", "bildax12"}}));
    EXPECT_FALSE(commands().motclient().isOpen());
}

// Goes through kMotivFelder, the same table the recording handler uses, so a field added there is
// checked here for its colour, its label and being read-only.
TEST_F(DatabaseCommandsTest, TheInformationDialogLooksAsDesigned) {
    createAll();
    Tdatabaseinfo& d = info();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Informationen zum gesuchten Motiv"));
    for (const MotivFeld& feld : kMotivFelder) {
        QLineEdit& e = d.edit(feld.edit);
        EXPECT_TRUE(e.isReadOnly()) << feld.edit;
        EXPECT_EQ(e.palette().color(QPalette::Text), QColor(0, 0, 128)) << feld.edit;
        const auto labels = d.findChildren<QLabel*>();
        // The label is found through its buddy, not its position, so this also checks that the
        // label is tied to its own field.
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* l) {
            return l->buddy() == &e && l->text() == QString::fromUtf8(feld.label);
        })) << feld.edit;
    }
    EXPECT_EQ(d.Image1->size(), QSize(100, 100));
    EXPECT_EQ(d.BitBtn1->text(), QStringLiteral("Ok"));
    EXPECT_TRUE(d.BitBtn1->isDefault());
    EXPECT_EQ(d.BitBtn2->text(), QStringLiteral("Hilfe"));
    EXPECT_EQ(d.BitBtn3->text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(d.OK1->text(), QStringLiteral("&OK..."));
    EXPECT_EQ(d.Abbruch1->text(), QStringLiteral("&Abbruch"));

    // The dialog is shown before positions are compared, because the layout has to have placed the
    // fields first.
    d.show();
    const QSize size = d.size();
    EXPECT_EQ(d.minimumSize(), d.maximumSize()); // fixed size
    EXPECT_EQ(size, d.minimumSize());
    // The rows: title; name and volume; path; date and time; size, height,
    // width and depth; the preview to the right.
    EXPECT_LT(d.Edittitel->y(), d.Editname->y());
    EXPECT_EQ(d.Editname->y(), d.Editvolume->y());
    EXPECT_LT(d.Editname->x(), d.Editvolume->x());
    EXPECT_LT(d.Editname->y(), d.editpfad->y());
    EXPECT_LT(d.editpfad->y(), d.editdatum->y());
    EXPECT_EQ(d.editdatum->y(), d.editzeit->y());
    EXPECT_LT(d.editdatum->y(), d.editgroesse->y());
    EXPECT_EQ(d.editgroesse->y(), d.edittiefe->y());
    EXPECT_LT(d.edithoehe->x(), d.editbreite->x());
    // Measured from the right edge of the title field, so the preview may not overlap it.
    EXPECT_GT(d.Image1->x(), d.Edittitel->x() + d.Edittitel->width());
    d.BitBtn2->click();
    ASSERT_EQ(ui.helpRequests().size(), 1u);
    EXPECT_EQ(ui.helpRequests()[0].context, 240);
    d.hide();
}

// The handler has to close the dialog, since handling of the answer ends with the showing. The
// second round also shows that the first closing left the way free for another dialog.
TEST_F(DatabaseCommandsTest, ThePopupEntriesCloseTheInformationDialog) {
    createAll();
    ASSERT_TRUE(peer->start());
    for (const char* entry : {"OK1", "Abbruch1"}) {
        ui.onDialog(QStringLiteral("Tdatabaseinfo"), [entry](QDialog& d) {
            d.findChild<QAction*>(QString::fromLatin1(entry))->trigger();
            EXPECT_FALSE(d.isVisible()) << entry;
        });
        answer({"INFO", "x"});
    }
    EXPECT_EQ(ui.dialogsShown(), (QStringList{"Tdatabaseinfo", "Tdatabaseinfo"}));
    EXPECT_TRUE(unlocked());
}

} // namespace
} // namespace bildax::dblink
