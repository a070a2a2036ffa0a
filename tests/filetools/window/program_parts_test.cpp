// The whole program: the file tools' dialogs are created at start, their
// commands reach them, and the menu "Sonstiges" stays hidden.
#include "app/startup.h"
#include "filetools/window/file_tools.h"
#include "filetools/window/tdeletefiles.h"
#include "filetools/window/tdestroyfiles.h"
#include "filetools/window/tform1.h"
#include "filetools/window/tmakestegano.h"
#include "shell/program.h"
#include "support/scripted_interaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace bildax::filetools {
namespace {

TEST(ProgramParts, FileToolsAreInTheProgram) {
    // Locals are destroyed in reverse order, so the folder and the scripted answers, declared
    // first, outlive the program that uses them.
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    shell::Program program(shell::StartValues{dir.path().toStdString(), ""}, app::startTable());
    ASSERT_TRUE(program.start());
    shell::TSDIAppForm& form = *program.mainWindow();
    EXPECT_NE(form.part<FileTools>(), nullptr);

    const std::vector<std::string> names = form.formNames();
    // Gives the position of a name among the forms, or names.size() when it is not there.
    auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    ASSERT_LT(at("TForm1"), at("Tdeletefiles"));
    ASSERT_LT(at("Tdeletefiles"), at("Tdestroyfiles"));
    ASSERT_LT(at("Tdestroyfiles"), at("Tmakestegano"));
    // A missing name has the position names.size() and fails its "less than" check. The three
    // checks above cannot notice that for the last name, so it is compared with the size itself.
    ASSERT_LT(at("Tmakestegano"), static_cast<std::ptrdiff_t>(names.size()));

    // "Sonstiges" and its two items are there but hidden.
    EXPECT_FALSE(form.action("Sonstiges1").isVisible());
    EXPECT_FALSE(form.action("TextinGrafikverstecken1").isVisible());
    EXPECT_FALSE(form.action("VerstecktenTextholen1").isVisible());
    EXPECT_EQ(form.action("TextinGrafikverstecken1").text(),
              QStringLiteral("Text in Grafik verstecken..."));

    // Each entry shows its dialog.
    for (const char* d : {"TForm1", "Tdeletefiles", "Tdestroyfiles", "Tmakestegano"}) {
        // An empty script is enough: the dialog is shown, counted in dialogsShown and closed again
        // without input.
        ui.onDialog(QString::fromLatin1(d), [](QDialog&) {});
    }
    // The tool bar button and the menu command "Suchen2" lead to the same dialog, which is why
    // TForm1 stands twice in the expected list.
    form.button("rsFlyOverButton1").click();
    form.action("Suchen2").trigger();
    form.action("loeschen1").trigger();
    form.action("Zerstren1").trigger();
    form.action("TextinGrafikverstecken1").trigger();
    // Triggering this must add nothing, so six commands give only five dialogs.
    form.action("VerstecktenTextholen1").trigger(); // no handler
    EXPECT_EQ(ui.dialogsShown(),
              (QStringList{"TForm1", "TForm1", "Tdeletefiles", "Tdestroyfiles", "Tmakestegano"}));
    EXPECT_EQ(form.action("Suchen2").statusTip(), QStringLiteral("Dateien suchen..."));
    EXPECT_EQ(form.action("loeschen1").text(), QStringLiteral("Löschen..."));
    EXPECT_EQ(form.action("Zerstren1").text(), QStringLiteral("&Zerstören..."));
    form.close();
}

} // namespace
} // namespace bildax::filetools
