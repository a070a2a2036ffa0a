// The information, tips and help dialogs and the menu entries that show
// them: picture information, clipboard viewer, about box, version lines,
// tips with their file and random rule, the help index and the maker's
// entries.
#include "shell/info/info_commands.h"
#include "shell/info/tablageanzeigen.h"
#include "shell/info/taboutbox.h"
#include "shell/info/tfingerprint.h"
#include "shell/info/tforuminfo.h"
#include "shell/info/timageinfo.h"
#include "shell/info/treleaseinfo.h"
#include "shell/info/ttiptrick.h"
#include "shell/info/tvereinigung.h"
#include "shell/info/twebinfo.h"
#include "shell/shell_fixture.h"

#include "common/settings_keys.h"
#include "editing/edit_commands.h"
#include "platform/help/help_book.h"
#include "platform/help/help_window.h"
#include "platform/ui/clipboard_view.h"
#include "platform/ui/qt_interaction.h"
#include "shell/saving/save_commands.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

namespace bildax::shell {
namespace {

// Drives each information dialog the way a user reaches it: a script is queued under the dialog's
// name, the menu entry is triggered, and the script inspects the open dialog and closes it. The
// main form is built and filled once per test, so several showings within a test use the same
// dialog object and its remembered state. What happened is read back from the scripted interaction
// (dialogs, messages, help requests) and from the ini. The tips tests put tricklst.trx into the
// test folder before a showing and follow the stored index kTipsAlt from one showing to the next.
class InfoTest : public ShellTest {
protected:
    void SetUp() override {
        // Has to come first, because the lines below already dereference the form.
        createShown();
        form->attach<editing::EditCommands>();
        form->attach<SaveCommands>();
        form->attach<InfoCommands>();
        // Each dialog is built with a reference to the form and then handed over to it, so the
        // tests reach it later through form->dialog<T>() and never delete it.
        form->addForm("TAboutBox", std::make_unique<TAboutBox>(*form));
        form->addForm("Timageinfo", std::make_unique<Timageinfo>(*form));
        form->addForm("TForuminfo", std::make_unique<TForuminfo>(*form));
        form->addForm("TVereinigung", std::make_unique<TVereinigung>(*form));
        form->addForm("Treleaseinfo", std::make_unique<Treleaseinfo>(*form));
        form->addForm("Tfingerprint", std::make_unique<Tfingerprint>(*form));
        form->addForm("Ttiptrick", std::make_unique<Ttiptrick>(*form));
        form->addForm("TWebinfo", std::make_unique<TWebinfo>(*form));
        form->addForm("TAblageanzeigen", std::make_unique<TAblageanzeigen>(*form));
    }

    // Chooses the menu item with the dialog answered by the script.
    template <class Dialog> void choose(const char* item, std::function<void(Dialog&)> script) {
        // The script is queued before the trigger, because the dialog opens and closes inside the
        // trigger call. It is filed under this dialog's own name, which is what makes the cast to
        // Dialog valid.
        ui.onDialog(dialogName(form->dialog<Dialog>()),
                    [script](QDialog& d) { script(static_cast<Dialog&>(d)); });
        // Returns only after the script has run. The tests depend on that: their scripts fill
        // local variables by reference, and the values are compared right after choose().
        form->action(item).trigger();
    }
    static QString dialogName(const QDialog& d) { return test::dialogName(d); }

    // Replaces the tips file with count lines, "Tip 0" upwards, so that a shown text tells its own
    // index. Binary mode keeps the \r\n exactly as written. A count of 0 leaves an existing but
    // empty file, which the dialog treats differently from a missing one.
    void writeTips(int count) const {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += "Tip " + std::to_string(i) + "\r\n";
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a dialog reads it.
        std::ofstream(folder() + "/tricklst.trx", std::ios::binary) << text;
    }
    // Shows the tips dialog; the script sees it as it opened.
    void showTips(const std::function<void(Ttiptrick&)>& script) {
        choose<Ttiptrick>("TipsundTricks2", script);
    }
    // Turns the text back into the index: "Tip 7" loses its first four characters and gives 7.
    // Text without the prefix, such as an empty box, gives -1, so it cannot be mistaken for tip 0.
    static int shownTip(const Ttiptrick& d) {
        const QString text = d.tiptext->toPlainText();
        return text.startsWith(QStringLiteral("Tip ")) ? text.mid(4).toInt() : -1;
    }
};

TEST_F(InfoTest, PictureInformationShowsTheSizeAndDepthAlsoAfterARotation) {
    showPicture(*form, testDib(30, 20));
    // Lives outside the script because the same script runs twice; each showing overwrites the
    // values of the one before.
    QStringList values;
    const auto read = [&](Timageinfo& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Informationen zur Grafik"));
        values = {d.breite->text(), d.hoehe->text(), d.bittiefe->text()};
        d.OKButton->click();
    };
    choose<Timageinfo>("Information1", read);
    EXPECT_EQ(values, (QStringList{"30", "20", "24"}));
    // A quarter turn swaps 30 x 20 to 20 x 30 and leaves the depth at 24. The unequal sides
    // matter: with a square picture, labels left over from the first showing would pass as well.
    form->action("N90GradUhrzeigersinn1").trigger();
    choose<Timageinfo>("Information1", read);
    EXPECT_EQ(values, (QStringList{"20", "30", "24"}));
}

TEST_F(InfoTest, TheVersionLinesAreShownAsTheyStand) {
    QStringList lines;
    choose<Treleaseinfo>("Release2", [&](Treleaseinfo& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Versionsinformationen"));
        lines = {d.Label1->text(), d.Label2->text(), d.Label3->text(), d.Label4->text()};
        EXPECT_EQ(d.BitBtn1->text(), QStringLiteral("OK"));
        d.BitBtn1->click();
    });
    // Compared with their leading blanks and the two blanks after "Datum", which line up the
    // colons.
    EXPECT_EQ(lines, (QStringList{"BILDAX 1.2d", " Release:1.2d1009", " Datum  :14.08.1997",
                                  " Uhrzeit:06:55:50"}));
}

TEST_F(InfoTest, TheAboutBoxNamesTheProgramAndItsVersion) {
    choose<TAboutBox>("About1", [](TAboutBox& d) {
        EXPECT_EQ(d.ProductName->text(), QStringLiteral("BILDAX"));
        // Only the relation is checked, not fixed sizes. Qt reports -1 for a font set in pixels,
        // so the product name needs a size in points to come out larger.
        EXPECT_GT(d.ProductName->font().pointSizeF(), d.Version->font().pointSizeF());
        EXPECT_EQ(d.Version->text(), QStringLiteral("Version 1.2"));
        EXPECT_FALSE(d.ProgramIcon->pixmap().isNull());
        EXPECT_TRUE(d.OKButton->isDefault());
        d.OKButton->click();
    });
    // Compares the whole list, so a second dialog, or the same one opened twice, would fail too.
    EXPECT_EQ(ui.dialogsShown(), QStringList{QStringLiteral("TAboutBox")});
}

TEST_F(InfoTest, TheFourPictureDialogsShowTheirPictures) {
    struct Entry {
        const char* item;
        const char* dialog;
        const char* caption;
    };
    const Entry entries[] = {
        {"Vereinigung1", "TVereinigung", "Gemeinschaft"},
        {"Foruminfo1", "TForuminfo", "Forum"},
        {"Webinfo1", "TWebinfo", "Im Netz"},
        {"Fingerprint1", "Tfingerprint", "Fingerabdruck"},
    };
    std::vector<QImage> pictures;
    for (const Entry& e : entries) {
        // Zero equals QDialog::Rejected, so an entry that never opens its dialog fails the check
        // for Accepted below.
        int results = 0;
        ui.onDialog(QString::fromLatin1(e.dialog), [&](QDialog& d) {
            // Holds only while each dialog in the table derives from PictureDialog; an entry added
            // with another base would make this cast invalid.
            auto& shown = static_cast<PictureDialog&>(d);
            EXPECT_EQ(shown.windowTitle(), QString::fromUtf8(e.caption));
            const QImage picture = shown.Image1->pixmap().toImage();
            EXPECT_FALSE(picture.isNull());
            // Compares with each picture collected so far, none for the first dialog and three for
            // the fourth, which covers all six pairs. Two dialogs sharing one picture by mistake
            // show up here.
            for (const QImage& before : pictures) {
                EXPECT_NE(picture, before) << e.dialog;
            }
            pictures.push_back(picture);
            shown.BitBtn1->click();
            results = shown.result();
        });
        form->action(e.item).trigger();
        EXPECT_EQ(results, QDialog::Accepted) << e.item;
    }
}

TEST_F(InfoTest, TheIndexEntryAndTheToolButtonOpenTheHelpIndex) {
    form->action("Index1").trigger();
    EXPECT_EQ(form->action("Index1").shortcut(), QKeySequence(Qt::Key_F1));
    // The tool button goes through the same request as the menu entry, so the two recorded calls
    // have to be alike.
    form->button("helpbtn").click();
    // Needed before the loop, which would pass without checking anything if no help had been
    // requested.
    ASSERT_EQ(ui.helpRequests().size(), 2u);
    for (const auto& r : ui.helpRequests()) {
        EXPECT_EQ(r.file, QStringLiteral("pikt12v.hlp"));
        EXPECT_EQ(r.command, ui::HelpCommand::Index);
    }
}

TEST_F(InfoTest, TheSupportEntriesOpenTheirPagesAndTheProductHelpItsIndex) {
    const char* items[] = {"SupportErsteSchritte1", "SupportFragen1",  "SupportTasten1",
                           "SupportFormate1",       "SupportScannen1", "SupportDateien1"};
    for (const char* item : items) {
        form->action(item).trigger();
    }
    // Triggered after the six support entries, so its request is the one at index 6.
    form->action("Produkthilfe1").trigger();
    std::vector<int> contexts;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(ui.helpRequests()[i].file, QString::fromLatin1(kSupportHelpFile));
        EXPECT_EQ(ui.helpRequests()[i].command, ui::HelpCommand::Context);
        contexts.push_back(ui.helpRequests()[i].context);
    }
    // In the order of the items above. The numbers go up in tens except at the end, where
    // SupportDateien1 asks for 70; a new entry cannot take its number from its position.
    EXPECT_EQ(contexts, (std::vector<int>{10, 20, 30, 40, 50, 70}));
    ASSERT_EQ(ui.helpRequests().size(), 7u);
    EXPECT_EQ(ui.helpRequests()[6].file, QString::fromLatin1(kProductHelpFile));
    EXPECT_EQ(ui.helpRequests()[6].command, ui::HelpCommand::Index);
}

// The help call through to the real help window.
class RealHelp : public test::ScriptedInteraction {
public:
    // Records the call in the base class first, so helpRequests() keeps working, and then passes
    // the same arguments on to the Qt implementation, which opens the window.
    void help(QWidget* parent, const QString& file, ui::HelpCommand command, int context) override {
        test::ScriptedInteraction::help(parent, file, command, context);
        ui::QtInteraction().help(parent, file, command, context);
    }
};

TEST_F(InfoTest, AHelpCallForAContextOpensItsPage) {
    // Never passed to anything: constructing it is enough for the form's help calls to arrive here
    // while it lives.
    RealHelp real;
    // The environment has to define BILDAX_SOURCE_DIR, because getenv gives null for an unset
    // variable and a path cannot be built from that. The folders stay set beyond this test unless
    // they are reset, hence the empty list at the end.
    help::setSearchFolders(
        {std::filesystem::path(std::getenv("BILDAX_SOURCE_DIR")) / "data" / "hilfe"});
    form->action("SupportTasten1").trigger();
    // Gives access to the window the menu entry opened. The title shows that it still stands on
    // the requested page and was not sent back to the index.
    help::HelpWindow* window = help::openHelpWindow(QString::fromLatin1(kSupportHelpFile));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("BILDAX-Hilfe - Tastenkürzel"));
    EXPECT_TRUE(window->seite->toPlainText().contains(QStringLiteral("F2: Datei öffnen")));
    // A dialog's help button opens its own page there too.
    form->action("Index1").trigger();
    help::HelpWindow* index = help::openHelpWindow(QStringLiteral("pikt12v.hlp"));
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->windowTitle(), QStringLiteral("BILDAX-Hilfe - Hilfe zu BILDAX"));
    window->close();
    index->close();
    help::setSearchFolders({});
}

TEST_F(InfoTest, TheClipboardViewerFollowsTheClipboard) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // The clipboard is shared by the whole process, so content from an earlier test has to go
    // before "empty" can be checked.
    clipboard.clear();
    choose<TAblageanzeigen>("Clipbordansehen1", [&](TAblageanzeigen& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Inhalt der Zwischenablage ansehen"));
        ui::ClipboardView& view = *d.ClipboardViewer1;
        EXPECT_EQ(view.shows(), ui::ClipboardView::Shows::Nothing);
        EXPECT_EQ(view.note(), QStringLiteral("Die Zwischenablage ist leer."));
        // From here on the content changes while the dialog stays open. The view has to follow by
        // itself, since nothing in the script asks it to refresh.
        clipboard.setText(QStringLiteral("Hallo Welt"));
        EXPECT_EQ(view.shows(), ui::ClipboardView::Shows::Text);
        EXPECT_EQ(view.text(), QStringLiteral("Hallo Welt"));
        clipboard.setImage(testPicture(12, 8));
        EXPECT_EQ(view.shows(), ui::ClipboardView::Shows::Picture);
        EXPECT_EQ(view.picture().size(), QSize(12, 8));
        auto* other = new QMimeData;
        other->setData(QStringLiteral("application/x-unbekannt"), "x");
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        clipboard.setMimeData(other);
        EXPECT_EQ(view.shows(), ui::ClipboardView::Shows::Other);
        d.OKButton->click();
    });
    // The picture the program copies shows up too.
    showPicture(*form, testDib(9, 5));
    form->action("Kopieren1").trigger();
    choose<TAblageanzeigen>("Clipbordansehen1", [](TAblageanzeigen& d) {
        // 9 x 5 differs from the 12 x 8 picture used above, so a picture left in the view from the
        // first showing would not pass.
        EXPECT_EQ(d.ClipboardViewer1->picture().size(), QSize(9, 5));
        d.OKButton->click();
    });
    clipboard.clear();
}

TEST_F(InfoTest, TheFirstShowingAfterAStartFollowsTheLastClosedTip) {
    writeTips(10);
    // A stored index other than 0 makes the first showing begin at tip 0, whatever the number was.
    // A stored 0 leads to a random tip instead, as the next test shows.
    settings::write(*ini, settings::kTipsAlt, 4);
    showTips([](Ttiptrick& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Tips und Tricks"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Wussten Sie schon ?"));
        EXPECT_EQ(shownTip(d), 0);
        EXPECT_FALSE(d.vorher->isEnabled());
        EXPECT_TRUE(d.weiter->isEnabled());
        d.OKButton->click();
    });
    // Closing stores the index of the tip on screen, so the 4 written above has become 0.
    EXPECT_EQ(settings::read(*ini, settings::kTipsAlt), 0);
}

TEST_F(InfoTest, WithTipZeroClosedLastAShowingDrawsOneOfTheMiddleTips) {
    writeTips(10);
    std::set<int> shown;
    for (int run = 0; run < 30; ++run) {
        // Puts every run in the same starting position: tip 0 closed last.
        settings::write(*ini, settings::kTipsAlt, 0);
        showTips([&](Ttiptrick& d) {
            shown.insert(shownTip(d));
            // Back to 0 for the next showing, like a fresh start.
            while (d.vorher->isEnabled()) {
                d.vorher->click();
            }
            d.OKButton->click();
        });
    }
    // With ten tips the indices run from 0 to 9. The draw leaves out the first and the last one,
    // so 1 to 8 remain.
    for (const int tip : shown) {
        EXPECT_GE(tip, 1);
        EXPECT_LE(tip, 8);
    }
    // A fixed choice would leave one number in the set. With an even draw from eight tips, thirty
    // equal results are practically impossible, so the randomness does not make this check
    // unreliable.
    EXPECT_GT(shown.size(), 1u);
}

TEST_F(InfoTest, LaterShowingsDrawAnotherTipNeverTheLastOne) {
    writeTips(4);
    for (int run = 0; run < 20; ++run) {
        // Has to be read before the showing, because closing the dialog overwrites it.
        const int closed = settings::read(*ini, settings::kTipsAlt);
        showTips([&](Ttiptrick& d) {
            const int tip = shownTip(d);
            // The first run is exempt, since the first showing has a rule of its own. After it
            // neither the tip closed last nor index 3, the last of four, may appear: with 1 closed
            // last, only 0 and 2 would pass.
            if (run > 0) {
                EXPECT_NE(tip, closed);
                EXPECT_NE(tip, 3);
            }
            d.close(); // the close box writes the index too
        });
        // The stored index and the dialog's own number have to agree after closing, as the next
        // run takes its excluded tip from the ini.
        EXPECT_EQ(settings::read(*ini, settings::kTipsAlt), form->dialog<Ttiptrick>().tipNummer());
    }
}

TEST_F(InfoTest, BrowsingStopsAtBothEnds) {
    writeTips(3);
    showTips([](Ttiptrick& d) {
        // Runs until the dialog disables the button, so it reaches the end from whichever tip the
        // showing began with.
        while (d.weiter->isEnabled()) {
            d.weiter->click();
        }
        EXPECT_EQ(shownTip(d), 2);
        EXPECT_TRUE(d.vorher->isEnabled());
        while (d.vorher->isEnabled()) {
            d.vorher->click();
        }
        EXPECT_EQ(shownTip(d), 0);
        EXPECT_TRUE(d.weiter->isEnabled());
        // One step away from tip 0, so the stored 1 can be told from both ends, 0 and 2.
        d.weiter->click();
        d.OKButton->click();
    });
    EXPECT_EQ(settings::read(*ini, settings::kTipsAlt), 1);
}

TEST_F(InfoTest, OneTipOrNoneDoesNotFail) {
    writeTips(1);
    // Twice, because the first showing and the later ones choose their tip differently. With a
    // single tip there is nothing between first and last to draw from and no other tip to change
    // to, yet tip 0 has to appear both times.
    for (int run = 0; run < 2; ++run) {
        showTips([](Ttiptrick& d) {
            EXPECT_EQ(shownTip(d), 0);
            EXPECT_FALSE(d.vorher->isEnabled());
            EXPECT_FALSE(d.weiter->isEnabled());
            d.OKButton->click();
        });
    }
    writeTips(0);
    showTips([](Ttiptrick& d) {
        EXPECT_TRUE(d.tiptext->toPlainText().isEmpty());
        EXPECT_FALSE(d.vorher->isEnabled());
        EXPECT_FALSE(d.weiter->isEnabled());
        d.OKButton->click();
    });
    // An empty tips file is accepted silently; the message is kept for a file that is not there,
    // as in the next test.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(InfoTest, AMissingTipsFileSaysSoAndTheNextShowingTriesAgain) {
    settings::write(*ini, settings::kTipsAlt, 6);
    showTips([](Ttiptrick& d) {
        EXPECT_TRUE(d.tiptext->toPlainText().isEmpty());
        EXPECT_FALSE(d.vorher->isEnabled());
        EXPECT_FALSE(d.weiter->isEnabled());
        d.OKButton->click();
    });
    // The blank at the end belongs to the message text.
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Keine Tricks verfügbar ")});
    EXPECT_EQ(settings::read(*ini, settings::kTipsAlt), 0); // the unchanged index
    writeTips(5);
    showTips([](Ttiptrick& d) {
        EXPECT_FALSE(d.tiptext->toPlainText().isEmpty());
        // The way forward is open only if the drawn tip is not the last, here index 4 of five.
        EXPECT_TRUE(d.weiter->isEnabled());
        d.OKButton->click();
    });
}

// The literal is split after \xD6 because a hex escape takes in all hex digits that follow, and
// the two f of "ffnen" would count as such.
TEST_F(InfoTest, ATipsFileOfTheOlderProgramIsShownInItsCodePage) {
    // Windows-1252, as the older program wrote it.
    std::ofstream(folder() + "/tricklst.trx", std::ios::binary)
        << "Mit F2 \x84\xD6"
           "ffnen\x93 w\xE4hlen Sie ein Bild \x96 auch \x80-Scheine\x85\r\nZweiter Tip\r\n";
    settings::write(*ini, settings::kTipsAlt, 1); // the first showing shows tip 0
    showTips([](Ttiptrick& d) {
        // The quotes, the dash, the euro sign and the dots lie between 0x80 and 0x9F, where
        // Latin-1 has only control characters, so reading the file as Latin-1 or UTF-8 would fail
        // here. The exact comparison also shows that the line end separates the tips and is not
        // part of the text.
        EXPECT_EQ(d.tiptext->toPlainText(),
                  QStringLiteral("Mit F2 „Öffnen“ wählen Sie ein Bild – auch €-Scheine…"));
        d.OKButton->click();
    });
}

TEST_F(InfoTest, TheShippedTipsFileReads) {
    const std::filesystem::path shipped =
        std::filesystem::path(std::getenv("BILDAX_SOURCE_DIR")) / "data" / "tricklst.trx";
    // Copied into the test folder, where the dialog looks for its tips. Without an overwrite
    // option copy_file throws if the target exists, so no tips file may have been written before.
    std::filesystem::copy_file(shipped, std::filesystem::path(folder()) / "tricklst.trx");
    settings::write(*ini, settings::kTipsAlt, 5); // the first showing shows tip 0
    showTips([](Ttiptrick& d) {
        // Looks at the first shipped tip only; whoever rewrites that line has to keep F2 in it or
        // adapt this check.
        EXPECT_TRUE(d.tiptext->toPlainText().contains(QStringLiteral("F2")));
        d.OKButton->click();
    });
}

} // namespace
} // namespace bildax::shell
