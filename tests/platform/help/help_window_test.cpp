// The help window behind the interaction's help call: a page of a shipped
// book at its context or at the contents, shown without waiting, one window
// per book, and the German note where a page or a book is missing.
#include "platform/help/help_book.h"
#include "platform/help/help_window.h"
#include "platform/ui/qt_interaction.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace bildax::help {
namespace {

// Runs the help call against the books in the source tree. The tests find a window again by its
// help file name, since the call itself hands none back.
class HelpWindowTest : public ::testing::Test {
protected:
    ui::QtInteraction qt;

    void SetUp() override {
        setSearchFolders(
            {std::filesystem::path(std::getenv("BILDAX_SOURCE_DIR")) / "data" / "hilfe"});
    }
    // Help windows outlive the call that opened them, so they are closed here before the next
    // test. A test that opens another book must add its name to this list.
    void TearDown() override {
        for (const char* book : {"pikt12v.hlp", "support.hlp", "fehlt.hlp"}) {
            if (HelpWindow* w = openHelpWindow(QString::fromLatin1(book))) {
                w->close(); // deletes itself
            }
        }
        // No event loop runs between tests, so the pending deletions are carried out by hand.
        // Otherwise the old window could still be there in the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setSearchFolders({});
    }
    static QString text(const HelpWindow& w) { return w.seite->toPlainText(); }
};

TEST_F(HelpWindowTest, AContextOpensItsPageWithoutWaiting) {
    qt.help(nullptr, QStringLiteral("pikt12v.hlp"), ui::HelpCommand::Context, 70);
    HelpWindow* w = openHelpWindow(QStringLiteral("pikt12v.hlp"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    // The title is the fixed prefix plus the title of the loaded page, so the tests read from it
    // which page is shown.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("BILDAX-Hilfe - Programmoptionen"));
    EXPECT_TRUE(text(*w).contains(QStringLiteral("pikt12.ini")));
    EXPECT_TRUE(w->seite->source().toLocalFile().endsWith(QStringLiteral("pikt12v/70.html")));
}

TEST_F(HelpWindowTest, TheIndexListsThePagesAndLinksLeadThereAndBack) {
    qt.help(nullptr, QStringLiteral("pikt12v.hlp"), ui::HelpCommand::Index, 0);
    HelpWindow* w = openHelpWindow(QStringLiteral("pikt12v.hlp"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("BILDAX-Hilfe - Hilfe zu BILDAX"));
    EXPECT_TRUE(text(*w).contains(QStringLiteral("Rand um Grafik einfügen")));
    // The index is the first page of this window, so there is nothing to go back to yet.
    EXPECT_FALSE(w->zurueck->isEnabled());
    // A relative address is resolved against the current page, as for a clicked link, so this
    // loads 1350.html beside the index.
    w->seite->setSource(QUrl(QStringLiteral("1350.html")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("BILDAX-Hilfe - Rand um Grafik einfügen"));
    EXPECT_TRUE(w->zurueck->isEnabled());
    w->zurueck->click();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("BILDAX-Hilfe - Hilfe zu BILDAX"));
    w->seite->setSource(QUrl(QStringLiteral("960.html")));
    w->inhalt->click();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("BILDAX-Hilfe - Hilfe zu BILDAX"));
}

TEST_F(HelpWindowTest, OneWindowPerBookTakesTheNextRequest) {
    qt.help(nullptr, QStringLiteral("pikt12v.hlp"), ui::HelpCommand::Context, 960);
    HelpWindow* first = openHelpWindow(QStringLiteral("pikt12v.hlp"));
    // The upper-case name means the same book, so the window is reused and moves from page 960 to
    // 990.
    qt.help(nullptr, QStringLiteral("PIKT12V.HLP"), ui::HelpCommand::Context, 990);
    EXPECT_EQ(openHelpWindow(QStringLiteral("pikt12v.hlp")), first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("BILDAX-Hilfe - Neue Größe der Grafik"));
    qt.help(nullptr, QStringLiteral("support.hlp"), ui::HelpCommand::Context, 30);
    HelpWindow* support = openHelpWindow(QStringLiteral("support.hlp"));
    ASSERT_NE(support, nullptr);
    EXPECT_NE(support, first);
    EXPECT_EQ(support->windowTitle(), QStringLiteral("BILDAX-Hilfe - Tastenkürzel"));
}

TEST_F(HelpWindowTest, AMissingPageOrBookIsReportedInTheWindow) {
    qt.help(nullptr, QStringLiteral("pikt12v.hlp"), ui::HelpCommand::Context, 4711);
    HelpWindow* w = openHelpWindow(QStringLiteral("pikt12v.hlp"));
    ASSERT_NE(w, nullptr);
    // The note takes the place of the page, and as no page is loaded the title below is the bare
    // prefix.
    EXPECT_EQ(text(*w),
              QStringLiteral("Die Hilfedatei pikt12v.hlp enthält keine Seite zum Thema 4711."));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("BILDAX-Hilfe"));
    // The contents stay reachable.
    w->inhalt->click();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("BILDAX-Hilfe - Hilfe zu BILDAX"));

    qt.help(nullptr, QStringLiteral("fehlt.hlp"), ui::HelpCommand::Index, 0);
    // Even a book that does not exist gets a window under its name, which is where the note
    // appears.
    HelpWindow* missing = openHelpWindow(QStringLiteral("fehlt.hlp"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(text(*missing), QStringLiteral("Die Hilfedatei fehlt.hlp wurde nicht gefunden."));
}

TEST_F(HelpWindowTest, AClosedWindowIsMadeAnewOnTheNextRequest) {
    qt.help(nullptr, QStringLiteral("pikt12v.hlp"), ui::HelpCommand::Index, 0);
    openHelpWindow(QStringLiteral("pikt12v.hlp"))->schliessen->click();
    // Closing only schedules the deletion; this carries it out, so the lookup below must find
    // nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openHelpWindow(QStringLiteral("pikt12v.hlp")), nullptr);
    qt.help(nullptr, QStringLiteral("pikt12v.hlp"), ui::HelpCommand::Context, 70);
    ASSERT_NE(openHelpWindow(QStringLiteral("pikt12v.hlp")), nullptr);
}

TEST_F(HelpWindowTest, AWindowAskedForByAModalDialogStaysUsable) {
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    // The rest of the test depends on Qt really treating the dialog as the active modal one.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    qt.help(&dialog, QStringLiteral("pikt12v.hlp"), ui::HelpCommand::Context, 70);
    HelpWindow* w = openHelpWindow(QStringLiteral("pikt12v.hlp"));
    ASSERT_NE(w, nullptr);
    // Qt blocks input to other windows while a modal dialog is open, but not to the dialog's own
    // children.
    EXPECT_EQ(w->parentWidget(), &dialog); // not blocked by it
    // Having a parent must not embed it in the dialog; it stays a window of its own.
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    dialog.hide();
    // Asked for again without a modal dialog, it belongs to nobody.
    qt.help(nullptr, QStringLiteral("pikt12v.hlp"), ui::HelpCommand::Index, 0);
    EXPECT_EQ(openHelpWindow(QStringLiteral("pikt12v.hlp")), w);
    // Had it kept the dialog as parent, it would be deleted along with it at the end of this test.
    EXPECT_EQ(w->parentWidget(), nullptr);
    // Qt hides a widget when its parent changes, so the window has to be shown again after the
    // move.
    EXPECT_TRUE(w->isVisible());
}

} // namespace
} // namespace bildax::help
