// The whole program: the edit and save commands are attached and their
// dialogs are created at start in the order of the window table.
#include "app/startup.h"
#include "editing/dialogs/farboptimierung.h"
#include "editing/dialogs/neuegroesse.h"
#include "editing/dialogs/neufilter.h"
#include "editing/dialogs/neuhelligkeit.h"
#include "editing/dialogs/neurgb.h"
#include "editing/dialogs/randdialog.h"
#include "editing/dialogs/rotate_dialog.h"
#include "editing/edit_commands.h"
#include "editing/pixel_commands.h"
#include "shell/program.h"
#include "shell/saving/save_commands.h"
#include "support/scripted_interaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace bildax::editing {
namespace {

TEST(ProgramParts, EditAndSaveCommandsWithTheirDialogsAreInTheProgram) {
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    shell::Program program(shell::StartValues{dir.path().toStdString(), ""}, app::startTable());
    ASSERT_TRUE(program.start());
    shell::TSDIAppForm& form = *program.mainWindow();
    EditCommands* commands = form.part<EditCommands>();
    ASSERT_NE(commands, nullptr);
    EXPECT_NE(form.part<shell::SaveCommands>(), nullptr);
    EXPECT_EQ(commands->weichMatrix, kWeichMatrix);

    const std::vector<std::string> names = form.formNames();
    auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    ASSERT_LT(at("Tfarboptimierung"), at("TRotateDialog"));
    ASSERT_LT(at("TRotateDialog"), at("Tneuegroesse"));
    ASSERT_LT(at("Tneuegroesse"), static_cast<std::ptrdiff_t>(names.size()));
    EXPECT_NO_THROW(form.dialog<Tfarboptimierung>());
    EXPECT_NO_THROW(form.dialog<TRotateDialog>());
    EXPECT_NO_THROW(form.dialog<Tneuegroesse>());

    // The items and buttons reach their commands: without a picture they beep.
    form.button("grbutton4").click();
    form.action("Kippen1").trigger();
    form.action("Speichernals1").setEnabled(true);
    form.action("Speichernals1").trigger();
    form.action("Kopieren1").trigger();
    EXPECT_EQ(ui.beeps(), 4);
    form.close();
}

TEST(ProgramParts, PixelCommandsWithTheirDialogsAreInTheProgram) {
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    shell::Program program(shell::StartValues{dir.path().toStdString(), ""}, app::startTable());
    ASSERT_TRUE(program.start());
    shell::TSDIAppForm& form = *program.mainWindow();
    EXPECT_NE(form.part<PixelCommands>(), nullptr);

    const std::vector<std::string> names = form.formNames();
    auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(at("Tfarboptimierung"), at("TRanddialog"));
    EXPECT_LT(at("TRanddialog"), at("Tneufilter"));
    EXPECT_LT(at("Tneufilter"), at("Tneuegroesse"));
    EXPECT_LT(at("Tneuegroesse"), at("TneuRGB"));
    EXPECT_LT(at("TneuRGB"), at("TneuHelligkeit"));
    EXPECT_LT(at("TneuHelligkeit"), static_cast<std::ptrdiff_t>(names.size()));
    EXPECT_NO_THROW(form.dialog<TRanddialog>());
    EXPECT_NO_THROW(form.dialog<Tneufilter>());
    EXPECT_NO_THROW(form.dialog<TneuRGB>());
    EXPECT_NO_THROW(form.dialog<TneuHelligkeit>());

    // Without a picture: invert beeps, the border dialog is shown, then a beep.
    ui.onDialog(QStringLiteral("TRanddialog"),
                [](QDialog& d) { d.findChild<QAbstractButton*>("BitBtn3")->click(); });
    form.button("grbutton8").click();
    form.action("Umrandung1").trigger();
    form.button("grbutton9").click();
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(ui.dialogsShown(), QStringList{QStringLiteral("TRanddialog")});
    form.close();
}

} // namespace
} // namespace bildax::editing
