// The dialog base: showing hooks, the button row and Escape.
#include "platform/ui/program_dialog.h"
#include "support/scripted_interaction.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace bildax::ui {
namespace {

// Test dialog that counts its show hooks and button steps. With failOk set, the Ok step calls
// keepOpen(), which stops the click from ending the dialog.
class Probe : public ProgramDialog {
public:
    explicit Probe(bool withRow) : ProgramDialog(nullptr) {
        // The scripted interaction looks up its script by this name, so it must match the
        // onDialog() calls below.
        setObjectName(QStringLiteral("Probe"));
        auto* layout = new QHBoxLayout(this);
        if (withRow) {
            ButtonRowSpec spec;
            spec.ok.hint = QStringLiteral("Los|Los geht es");
            spec.helpContext = 960;
            row = addButtonRow(
                *layout, spec,
                [this] {
                    ++oks;
                    if (failOk) {
                        keepOpen();
                    }
                },
                [this] { ++abbrueche; });
        }
    }
    ButtonRow row;
    int firstShows = 0, shows = 0, oks = 0, abbrueche = 0;
    bool failOk = false;

protected:
    void onFirstShow() override { ++firstShows; }
    void onShow() override { ++shows; }
};

// One dialog object goes through all the cases, so the totals at the end can tell onFirstShow(),
// run once, from onShow(), run for each of the six exec() calls.
TEST(ProgramDialog, RowButtonsRunTheirStepAndCloseWithTheirResult) {
    test::ScriptedInteraction ui;
    Probe dialog(true);
    ASSERT_NE(dialog.row.hilfe, nullptr);
    EXPECT_EQ(dialog.row.ok->objectName(), QStringLiteral("BitBtn1"));
    EXPECT_TRUE(dialog.row.ok->isDefault());
    EXPECT_EQ(dialog.row.ok->toolTip(), QStringLiteral("Los"));

    struct Case {
        const char* what;
        std::function<void(Probe&)> act;
        // The expected exec() result and how often each step ran in that one case.
        int result, oks, abbrueche;
    };
    const Case cases[] = {
        {"Ok", [](Probe& d) { d.row.ok->click(); }, QDialog::Accepted, 1, 0},
        // An Ok whose work failed keeps the dialog open; the close box ends it.
        {"Ok kept open",
         [](Probe& d) {
             // The step still runs and counts once, but Ok does not accept; the script then
             // returns with the dialog open, which ends as Rejected.
             d.failOk = true;
             d.row.ok->click();
             EXPECT_TRUE(d.isVisible());
             // The flag lives in the shared dialog and would otherwise carry over into later
             // cases.
             d.failOk = false;
         },
         QDialog::Rejected, 1, 0},
        {"Abbruch", [](Probe& d) { d.row.abbruch->click(); }, QDialog::Rejected, 0, 1},
        // Escape is "Abbruch", with its step, not the close box.
        {"Escape", [](Probe& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected, 0, 1},
        {"close box", [](Probe& d) { d.close(); }, QDialog::Rejected, 0, 0},
        // Help opens the help file and leaves the dialog open (closed after).
        {"Hilfe", [](Probe& d) { d.row.hilfe->click(); }, QDialog::Rejected, 0, 0},
    };
    for (const Case& c : cases) {
        // The step counters start afresh for each case; the show counters run on across them.
        dialog.oks = dialog.abbrueche = 0;
        ui.onDialog(QStringLiteral("Probe"), [&](QDialog&) { c.act(dialog); });
        EXPECT_EQ(ui.exec(dialog), c.result) << c.what;
        EXPECT_EQ(dialog.oks, c.oks) << c.what;
        EXPECT_EQ(dialog.abbrueche, c.abbrueche) << c.what;
    }
    // Just the Hilfe case asks for help, with the context 960 set in the row's spec.
    ASSERT_EQ(ui.helpRequests().size(), 1u);
    EXPECT_EQ(ui.helpRequests()[0].context, 960);
    EXPECT_EQ(ui.helpRequests()[0].command, HelpCommand::Context);
    EXPECT_EQ(ui.helpRequests()[0].file, QStringLiteral("pikt12v.hlp"));
    EXPECT_EQ(dialog.firstShows, 1);
    EXPECT_EQ(dialog.shows, 6);
}

// With no Abbruch button to press, Escape has to end the dialog by itself, and exec() returns
// Rejected.
TEST(ProgramDialog, WithoutARowEscapeClosesAsTheCloseBox) {
    test::ScriptedInteraction ui;
    Probe dialog(false);
    ui.onDialog(QStringLiteral("Probe"),
                [&](QDialog&) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(ui.exec(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace bildax::ui
