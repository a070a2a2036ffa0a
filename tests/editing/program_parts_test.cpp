// The whole program: the edit and save commands are attached and their
// dialogs are created at start in the order of the window table.
#include "app/startup.h"
#include "editing/dialogs/farboptimierung.h"
#include "editing/dialogs/neuegroesse.h"
#include "editing/dialogs/rotate_dialog.h"
#include "editing/edit_commands.h"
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

} // namespace
} // namespace bildax::editing
