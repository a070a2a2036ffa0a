// The keyword-search dialog over the bus: the question before a search,
// hits replacing the list, previews by extension, SelectedFile and the
// popup menu, and answers taken while the dialog is hidden.
#include "dblink_window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace bildax::dblink {
namespace {

// Builds one entry for the peer's list of replies: the command word, then each line behind a tab.
// reply("SUCHERW", {"INFORW", "Ende"}) gives SUCHERW, INFORW and Ende with a tab between
// neighbours. With no lines the word stands alone.
std::string reply(const std::string& word, const Lines& lines) {
    std::string text = word;
    for (const auto& line : lines) {
        text += "\t" + line;
    }
    return text;
}

// Every test here goes through search(), which shows the dialog by the main window's button and
// runs the script inside that showing. Answers sent before it with answerSearch() reach the same
// dialog object while it is hidden, so a script can start from a filled list.
class TsuchenTest : public DbLinkWindowTest {
protected:
    // Runs `script` while the keyword search is shown by its command.
    void search(std::function<void(Tsuchen&)> script) {
        // The script has to be registered before the click, because the click shows the dialog and
        // returns after it has closed. That is why scripts may capture locals of the test by
        // reference and the test may check them right afterwards.
        ui.onDialog(QStringLiteral("Tsuchen"),
                    [script](QDialog& d) { script(static_cast<Tsuchen&>(d)); });
        form->button("searchftk").click();
    }
    static QStringList items(const Tsuchen& d) {
        QStringList texts;
        for (int i = 0; i < d.selfiles->count(); ++i) {
            texts << d.selfiles->item(i)->text();
        }
        return texts;
    }
    static void click(Tsuchen& d, int row) {
        // The list draws its items in its viewport, and visualItemRect() gives coordinates of that
        // viewport, so the event goes there and not to the list widget itself.
        QTest::mouseClick(d.selfiles->viewport(), Qt::LeftButton, {},
                          d.selfiles->visualItemRect(d.selfiles->item(row)).center());
    }
    // Takes a point instead of a row so that an empty list, which has no item to aim at, can be
    // double-clicked too.
    static void doubleClick(Tsuchen& d, QPoint at) {
        QTest::mouseDClick(d.selfiles->viewport(), Qt::LeftButton, {}, at);
    }
    static bool waitFor(const std::function<bool()>& done) {
        // Waiting this way keeps events running, so answers from the bus can be handled while a
        // script is still inside the dialog. The result is false when the time runs out first.
        return QTest::qWaitFor(done, test::kPeerWaitMs);
    }
    // A search started with Yes to the question.
    void start(Tsuchen& d, const QString& word) {
        d.Suchwort->setText(word);
        // The answer is laid ready before the click, since the question is asked and answered
        // while click() is still running.
        ui.answerQuestion(ui::Answer::Ja);
        d.BitBtn1->click();
    }
};

TEST_F(TsuchenTest, LooksAsDesigned) {
    createAll();
    Tsuchen& d = suchen();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Suche nach Begriffen"));
    EXPECT_EQ(d.Suchwort->maxLength(), 100);
    EXPECT_EQ(d.Suchwort->statusTip(), QStringLiteral("Suchbegriff angeben"));
    EXPECT_EQ(d.selfiles->statusTip(), QStringLiteral("Liste der gefundenen Dateien"));
    EXPECT_EQ(d.Image1->statusTip(), QStringLiteral("Vorschau"));
    EXPECT_EQ(d.Image1->size(), QSize(100, 100));
    QStringList labels;
    for (const QLabel* label : d.findChildren<QLabel*>()) {
        // Picks out the labels tied to an input by their buddy and passes over other labels of the
        // dialog. The sort below makes the comparison independent of the order in which the labels
        // were created.
        if (label->buddy() == d.Suchwort || label->buddy() == d.selfiles) {
            labels << label->text();
        }
    }
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"Gefundene Dateien", "Such&begriff"}));
    EXPECT_EQ(d.BitBtn1->text(), QStringLiteral("&Start"));
    EXPECT_TRUE(d.BitBtn1->isDefault());
    EXPECT_EQ(d.BitBtn1->statusTip(), QStringLiteral("Suche beginnen"));
    EXPECT_EQ(d.BitBtn2->text(), QStringLiteral("Hilfe"));
    EXPECT_EQ(d.BitBtn3->text(), QStringLiteral("Abbruch"));
    QStringList entries;
    for (const QAction* a : d.PopupMenu1->actions()) {
        entries << a->text();
    }
    EXPECT_EQ(entries, (QStringList{"&Neue Suche...", "&Bild laden...", "&Abbruch"}));

    search([&](Tsuchen& shown) {
        EXPECT_NE(shown.minimumSize(), shown.maximumSize()); // sizeable
        EXPECT_EQ(shown.focusWidget(), shown.Suchwort);
        shown.BitBtn2->click();
    });
    // ASSERT stops the test here if no help was asked for; the next line would otherwise index
    // into an empty list.
    ASSERT_EQ(ui.helpRequests().size(), 1u);
    EXPECT_EQ(ui.helpRequests()[0].context, 250);
}

TEST_F(TsuchenTest, AHitIsListedPreviewedAndOpenedOnTheUsersRoad) {
    // The hit and its preview differ in size on purpose: a width of 11 at the end proves that the
    // hit itself was opened and not the 30 pixel wide preview.
    const std::string hit = bmp("treffer.bmp", 11, 3);
    const std::string preview = bmp("vorschau.bmp", 30, 20);
    // The peer answers each command word with its own entry. The closing line "Ende der Liste" is
    // no file and must not be listed, so the list is expected to hold one item.
    createAll({reply("SUCHERW", {"INFORW", hit, "Ende der Liste"}),
               reply("SUCHEPIC", {"GOTPIC", preview})});
    ASSERT_TRUE(peer->start());
    bool listed = false;
    bool previewed = false;
    search([&](Tsuchen& d) {
        start(d, QStringLiteral("Hund"));
        listed = waitFor([&] { return d.selfiles->count() == 1; });
        EXPECT_EQ(items(d), QStringList{QString::fromStdString(hit)});
        click(d, 0);
        // The single click asks for the preview. Waiting for it before the double click makes sure
        // that the peer has answered SUCHEPIC before the dialog goes away.
        previewed = waitFor([&] { return d.Image1->showsPicture(); });
        doubleClick(d, d.selfiles->visualItemRect(d.selfiles->item(0)).center());
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(listed);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(ui.questions(), QStringList{"Dies startet eine neue Suche. Weiter ?"});
    EXPECT_EQ(ui.questionIcons(), std::vector{ui::Icon::Information});
    // Each command carries its argument second, the search word or the full path of the clicked
    // file, followed by the same two fixed fields.
    EXPECT_EQ(peer->received(), (std::vector<Lines>{{"SUCHERW", "Hund", "pikt12", "bildax12a"},
                                                    {"SUCHEPIC", hit, "pikt12", "bildax12a"}}));
    EXPECT_EQ(shell::SelectedFile, hit);
    EXPECT_EQ(form->bild.aktDateiname, hit);
    EXPECT_EQ(form->bild.dibBreite, 11);
    EXPECT_TRUE(unlocked());
}

TEST_F(TsuchenTest, NoHitsSayNichtGefundenAndAnEmptyWordIsSentAsAnEmptyLine) {
    // INFORW followed directly by the end line is an answer with no hits, which leads to the
    // message instead of a list.
    createAll({reply("SUCHERW", {"INFORW", "Ende"})});
    ASSERT_TRUE(peer->start());
    // Puts an old hit into the list before the dialog is shown; without it the emptying at the
    // start of the search could not be seen.
    answerSearch({"INFORW", "/alt.bmp", "Ende"});
    search([&](Tsuchen& d) {
        EXPECT_EQ(items(d), QStringList{"/alt.bmp"});
        start(d, QString());
        EXPECT_EQ(d.selfiles->count(), 0); // emptied when the search starts
        EXPECT_TRUE(waitFor([&] { return !ui.messages().isEmpty(); }));
    });
    EXPECT_EQ(ui.messages(), QStringList{"nicht gefunden"});
    EXPECT_EQ(ui.messageIcons(), std::vector{ui::Icon::None}); // a plain box
    // The empty word keeps its place as an empty second field, so the fields behind it do not move
    // up.
    EXPECT_EQ(peer->received(), (std::vector<Lines>{{"SUCHERW", "", "pikt12", "bildax12a"}}));
    EXPECT_EQ(suchen().selfiles->count(), 0);
    EXPECT_EQ(form->bild.aktDib, 0u);
}

TEST_F(TsuchenTest, AStartAnsweredWithNoLeavesListPreviewAndDatabaseAlone) {
    createAll();
    ASSERT_TRUE(peer->start());
    // List and preview are both filled first, so that the refused search has something it could
    // wrongly clear.
    answerSearch({"INFORW", "/a.bmp", "/b.bmp", "Ende"});
    answerSearch({"GOTPIC", bmp("vorschau.bmp")});
    search([&](Tsuchen& d) {
        ui.answerQuestion(ui::Answer::Nein);
        d.BitBtn1->click();
        EXPECT_EQ(items(d), (QStringList{"/a.bmp", "/b.bmp"}));
        EXPECT_TRUE(d.Image1->showsPicture());
    });
    // Silence cannot be waited for, so a marker is sent after the refused search. If the search
    // had sent SUCHERW, that would stand before MARKE in what the peer received.
    peer->toPeer({"MARKE"});
    EXPECT_EQ(receivedAfter(1), (std::vector<Lines>{{"MARKE"}}));
}

TEST_F(TsuchenTest, AnswersWhileHiddenFillTheListAndASecondOneReplacesIt) {
    createAll();
    ASSERT_TRUE(peer->start());
    answerSearch({"INFORW", "/a.bmp", "Ende"});
    EXPECT_EQ(items(suchen()), QStringList{"/a.bmp"});
    answerSearch({"INFORW", "/c.bmp", "/b.bmp", "/d.bmp", "Ende"});
    EXPECT_EQ(items(suchen()), (QStringList{"/c.bmp", "/b.bmp", "/d.bmp"})); // unsorted
    // None of these three may touch the list: the first has the right word in lower case, the
    // others use words this topic does not take. ZEIGE names a readable picture, so a missing file
    // cannot be the reason that nothing opens.
    answerSearch({"inforw", "/x.bmp", "Ende"});
    answerSearch({"INFO", "bxnotfound"});
    answerSearch({"ZEIGE", bmp("nicht.bmp")});
    EXPECT_EQ(items(suchen()), (QStringList{"/c.bmp", "/b.bmp", "/d.bmp"}));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(form->bild.aktDib, 0u);

    // Nothing is reset by showing the dialog again.
    search([&](Tsuchen& d) {
        d.Suchwort->setText(QStringLiteral("Katze"));
        EXPECT_EQ(d.selfiles->count(), 3);
    });
    // A second showing finds the word typed in the first, because the same dialog object is shown
    // again.
    search([&](Tsuchen& d) { EXPECT_EQ(d.Suchwort->text(), QStringLiteral("Katze")); });
}

TEST_F(TsuchenTest, PreviewsAreReadByExtensionAndFailuresKeepThePreviousOne) {
    createAll();
    ASSERT_TRUE(peer->start());
    const QImage tiny = shell::testPicture(16, 16);
    ASSERT_TRUE(tiny.save(QString::fromStdString(file("symbol.ico")), "ICO"));
    answerSearch({"GOTPIC", file("symbol.ico")});
    ASSERT_TRUE(suchen().Image1->showsPicture());
    // All the good files below are saved from the same small picture, so comparing pixels would
    // not reveal a reload. The cache key changes as soon as another pixmap is set.
    const qint64 shown = suchen().Image1->pixmap().cacheKey();

    // Cases for both halves of the rule. The JPG is a sound picture with an extension that is not
    // taken; the next three have content that does not fit their extension, or is damaged. The
    // table adds a missing file, a folder and an answer without a path.
    ASSERT_TRUE(tiny.save(QString::fromStdString(file("foto.jpg")), "JPG"));
    ASSERT_TRUE(tiny.save(QString::fromStdString(file("als_bmp.wmf")), "BMP"));
    test::writeFile(file("kaputt.bmp"), "BM kein Bild");
    ASSERT_TRUE(tiny.save(QString::fromStdString(file("png_als.bmp")), "PNG"));
    for (const Lines& lines : std::vector<Lines>{{"GOTPIC", file("foto.jpg")},
                                                 {"GOTPIC", file("als_bmp.wmf")},
                                                 {"GOTPIC", file("kaputt.bmp")},
                                                 {"GOTPIC", file("png_als.bmp")},
                                                 {"GOTPIC", file("fehlt.ico")},
                                                 {"GOTPIC", folder()},
                                                 {"GOTPIC"}}) {
        // Returns after the answer has been handled, so an unchanged key means that the file was
        // refused and not that it is still on its way.
        answerSearch(lines);
        EXPECT_EQ(suchen().Image1->pixmap().cacheKey(), shown) << lines.back();
    }
    EXPECT_TRUE(ui.messages().isEmpty());

    // A large preview is shrunk into the box.
    answerSearch({"GOTPIC", bmp("gross.bmp", 400, 200)});
    // 400 x 200 has to fit into 100 x 100: the width needs a quarter, and the height follows to
    // 50, so the proportions are kept.
    EXPECT_EQ(suchen().Image1->pixmap().size(), QSize(100, 50));
}

TEST_F(TsuchenTest, PickingFromAnEmptyListClosesAndOpensNothing) {
    createAll();
    // A path left over from an earlier pick. Picking from the empty list must replace it with
    // nothing, or the old file would be opened when the dialog closes.
    shell::SelectedFile = "/vorher/aus/der/dateiliste.bmp";
    search([&](Tsuchen& d) {
        doubleClick(d, QPoint(5, 5));
        EXPECT_FALSE(d.isVisible());
    });
    search([&](Tsuchen& d) {
        d.Bildladen1->trigger();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(shell::SelectedFile.empty());
    EXPECT_EQ(form->bild.aktDib, 0u);
    // Closed by its frame after an earlier pick elsewhere: nothing either.
    shell::SelectedFile = "/vorher/aus/der/dateiliste.bmp";
    search([](Tsuchen&) {});
    EXPECT_TRUE(shell::SelectedFile.empty());
    EXPECT_EQ(form->bild.aktDib, 0u);
}

TEST_F(TsuchenTest, PopupAbbruchEmptiesTheChoiceAndLeavesTheDialogOpen) {
    createAll();
    ASSERT_TRUE(peer->start());
    const std::string hit = bmp("treffer.bmp");
    answerSearch({"INFORW", hit, "Ende"});
    search([&](Tsuchen& d) {
        d.selfiles->setCurrentRow(0);
        shell::SelectedFile = hit; // as a pick would
        // This entry empties the choice and keeps the dialog open, unlike the button BitBtn3
        // further down, which also closes it with Rejected.
        d.Abbruch1->trigger();
        EXPECT_TRUE(shell::SelectedFile.empty());
        EXPECT_TRUE(d.isVisible());
    }); // then closed by its frame
    EXPECT_EQ(form->bild.aktDib, 0u);

    search([&](Tsuchen& d) {
        d.selfiles->setCurrentRow(0);
        d.Bildladen1->trigger(); // as a double click
        // The choice is already set inside the script; the picture itself is checked after
        // search() has returned.
        EXPECT_EQ(shell::SelectedFile, hit);
    });
    EXPECT_EQ(form->bild.aktDateiname, hit);

    search([&](Tsuchen& d) {
        d.selfiles->setCurrentRow(0);
        shell::SelectedFile = hit;
        d.BitBtn3->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    EXPECT_TRUE(shell::SelectedFile.empty());
}

TEST_F(TsuchenTest, PopupNeueSucheStartsASearchAndAClickWithoutSelectionAsksNothing) {
    createAll({reply("SUCHERW", {"INFORW", "Ende"})});
    ASSERT_TRUE(peer->start());
    search([&](Tsuchen& d) {
        d.Suchwort->setText(QStringLiteral("Baum"));
        ui.answerQuestion(ui::Answer::Ja);
        // The popup entry takes the same road as the start button, question included, so an answer
        // has to be ready for it as well.
        d.NeueSuche1->trigger();
        EXPECT_TRUE(waitFor([&] { return !ui.messages().isEmpty(); }));
        // Called directly because the list is empty and offers no row to click. A preview request
        // would show up as a second entry in what the peer received.
        d.selfilesClick(); // nothing selected
    });
    EXPECT_EQ(peer->received(), (std::vector<Lines>{{"SUCHERW", "Baum", "pikt12", "bildax12a"}}));
}

TEST_F(TsuchenTest, TheDialogTakesTheDatabasePathAtEveryShowing) {
    // The peer is not started, as just the stored program path is compared and nothing is sent.
    createAll();
    search([](Tsuchen&) {});
    EXPECT_EQ(suchen().motclient().program(), peer->path());
    // The setting changes while the window is running; the dialog's own link picks it up at the
    // next showing.
    form->iniDatei().WriteString("DDE", "FOTEK", "/opt/neu/fotek");
    search([](Tsuchen&) {});
    EXPECT_EQ(suchen().motclient().program(), "/opt/neu/fotek");
    // The main window's link keeps the path of the first showing.
    EXPECT_EQ(commands().motclient().program(), peer->path());
}

} // namespace
} // namespace bildax::dblink
