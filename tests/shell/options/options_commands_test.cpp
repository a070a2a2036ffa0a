// Optionen2Click: the menu item and the tool-bar button show the options
// dialog, and both dock bars take the settings again however it closed.
#include "app/startup.h"
#include "options_fixture.h"
#include "platform/dock/dock_bar.h"
#include "platform/ui/colour_box.h"
#include "platform/ui/radio_group.h"
#include "shell/options/options_commands.h"
#include "shell/program.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QRadioButton>

namespace bildax::shell {
namespace {

using dock::Background;

// Drives the options commands through the real main window while scripts answer the modal dialog.
// The settings are written before the form is shown, so the first showing already takes them. A
// test then paints both dock bars with other values, opens the dialog by action or button, and
// checks which values came back. The last test starts a whole program instead of using this
// fixture.
class OptionsCommandsTest : public OptionsTest {
protected:
    TSDIAppForm& shown(const std::string& settings) {
        writeIni(settings);
        dialog();
        form->attach<OptionsCommands>();
        form->show();
        return *form;
    }

    // Both bars set apart from the settings, so that re-applying shows.
    void paintBars(const QColor& colour, Background style) {
        for (dock::DockBar* bar : {form->hauptdock, form->funktionbar}) {
            bar->setBackgroundColor(colour);
            bar->setBackgroundStyle(style);
        }
    }

    void expectBars(const QColor& colour, Background style, const char* when) {
        for (dock::DockBar* bar : {form->hauptdock, form->funktionbar}) {
            EXPECT_EQ(bar->backgroundColor(), colour) << when;
            EXPECT_EQ(bar->backgroundStyle(), style) << when;
        }
    }
};

TEST_F(OptionsCommandsTest, MenuItemAndButtonShowTheDialog) {
    TSDIAppForm& f = shown("");
    EXPECT_EQ(f.action("Optionen2").shortcut(), QKeySequence(Qt::Key_F10));
    // One script answers both showings below; the list of shown dialogs gets one entry per
    // showing.
    ui.onDialog(QStringLiteral("TOptiondlg"), [](QDialog& d) { d.reject(); });
    f.action("Optionen2").trigger();
    f.button("setting").click();
    EXPECT_EQ(ui.dialogsShown(), (QStringList{"TOptiondlg", "TOptiondlg"}));
}

TEST_F(OptionsCommandsTest, DockBarsTakeTheSettingsAgainHoweverTheDialogClosed) {
    const std::string settings = "[Dockbar]\nTyp=1\n[Farben]\nDockbar=255\n";
    TSDIAppForm& f = shown(settings);
    // Red sits in the low byte of a stored colour, so 255 (0x0000FF) becomes QColor(255, 0, 0).
    expectBars(QColor(255, 0, 0), Background::Solid, "first showing");

    // "&Abbruch": the file is unchanged, the bars are re-applied from it.
    paintBars(Qt::green, Background::Gradient);
    const std::string before = iniBytes();
    ui.onDialog(QStringLiteral("TOptiondlg"), [](QDialog& shown) {
        auto& d = static_cast<TOptiondlg&>(shown);
        // Blue and gradient differ from the file as well as from the painted bars, so unsaved
        // control values reaching the bars would show up.
        d.dockcolor->setColour(0xFF0000);
        d.docktyp->button(0)->click();
        d.CancelBtn->click();
    });
    f.action("Optionen2").trigger();
    EXPECT_EQ(iniBytes(), before);
    expectBars(QColor(255, 0, 0), Background::Solid, "after Abbruch");

    // OK: the new colour and style reach both bars.
    ui.onDialog(QStringLiteral("TOptiondlg"), [](QDialog& shown) {
        auto& d = static_cast<TOptiondlg&>(shown);
        d.dockcolor->setColour(0xFF0000);
        d.docktyp->button(0)->click();
        d.OKBtn->click();
    });
    f.button("setting").click();
    expectBars(QColor(0, 0, 255), Background::Gradient, "after OK");

    // The close box counts like "&Abbruch".
    paintBars(Qt::green, Background::Solid);
    ui.onDialog(QStringLiteral("TOptiondlg"), [](QDialog&) {});
    f.action("Optionen2").trigger();
    // The file still holds blue and gradient from the OK before, so these must replace the painted
    // green and solid.
    expectBars(QColor(0, 0, 255), Background::Gradient, "after the close box");
}

TEST_F(OptionsCommandsTest, AStyleOtherThanZeroOrOneLeavesTheBarsBackground) {
    TSDIAppForm& f = shown("[Dockbar]\nTyp=7\n[Farben]\nDockbar=0x00FF00\n");
    // Solid is painted because a missing style falls back to 0, the gradient. If 7 were treated
    // like that default, the bars would turn to gradient and the last check would fail.
    paintBars(Qt::white, Background::Solid);
    ui.onDialog(QStringLiteral("TOptiondlg"),
                [](QDialog& shown) { static_cast<TOptiondlg&>(shown).OKBtn->click(); });
    f.action("Optionen2").trigger();
    // No style button is checked for 7, so an untouched OK keeps the number.
    EXPECT_EQ(ini->ReadInteger("Dockbar", "Typ", 0), 7);
    expectBars(QColor(0, 255, 0), Background::Solid, "Typ 7");
}

TEST(OptionsProgram, TheProgramCreatesTheDialogAndShowsItFromItsMenu) {
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    // Declared after the folder and the script object, the program is destroyed before both.
    Program program(StartValues{dir.path().toStdString(), ""}, app::startTable());
    ASSERT_TRUE(program.start());
    TSDIAppForm& f = *program.mainWindow();
    ui.onDialog(QStringLiteral("TOptiondlg"), [](QDialog& shown) {
        auto& d = static_cast<TOptiondlg&>(shown);
        // The new folder has no settings, so the style starts at 0; button 1 makes a change that
        // both the bars and the file must show.
        d.docktyp->button(1)->click();
        d.OKBtn->click();
    });
    f.action("Optionen2").trigger();
    EXPECT_EQ(ui.dialogsShown(), QStringList{"TOptiondlg"});
    EXPECT_EQ(f.hauptdock->backgroundStyle(), Background::Solid);
    EXPECT_EQ(program.iniDatei().ReadInteger("Dockbar", "Typ", 0), 1);
    f.close();
}

} // namespace
} // namespace bildax::shell
