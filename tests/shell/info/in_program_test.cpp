// Scanning, printing and the information dialogs inside the whole program:
// their parts attach, their windows are created at start in their rows of
// the window table, and their menu entries reach them.
#include "app/startup.h"
#include "platform/scan/sane_api.h"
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
#include "shell/printing/print_commands.h"
#include "shell/program.h"
#include "shell/scanning/scan_commands.h"
#include "support/sane_test_backend.h"
#include "support/scripted_interaction.h"

#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bildax::shell {
namespace {

TEST(InProgram, ScanPrintAndInformationPartsAndWindowsAreThere) {
    test::SaneTestBackend::instance().enable("");
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    Program program(StartValues{dir.path().toStdString(), ""}, app::startTable());
    ASSERT_TRUE(program.start());
    TSDIAppForm& form = *program.mainWindow();
    ASSERT_NE(form.part<InfoCommands>(), nullptr);
    ASSERT_NE(form.part<PrintCommands>(), nullptr);
    ScanCommands* scanner = form.part<ScanCommands>();
    ASSERT_NE(scanner, nullptr);
    form.show();
    EXPECT_NE(scanner->twainHandle(), 0u);

    // The windows in their groups: about box and picture information first,
    // then the forum, community and version windows, then the fingerprint
    // and the tips before the password prompt, the web window after the
    // rotation dialog, the clipboard viewer among the sixth group.
    const std::vector<std::string> names = form.formNames();
    const auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    const std::vector<const char*> order = {"TAboutBox",     "Timageinfo",   "Tfarboptimierung",
                                            "TForuminfo",    "TVereinigung", "Treleaseinfo",
                                            "Tfingerprint",  "Ttiptrick",    "TPasswortabfrage",
                                            "TRotateDialog", "TWebinfo",     "TAblageanzeigen"};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_LT(at(order[i]), at(order[i + 1])) << order[i];
    }
    EXPECT_LT(at("TAblageanzeigen"), static_cast<std::ptrdiff_t>(names.size()));
    EXPECT_NO_THROW(form.dialog<TAboutBox>());
    EXPECT_NO_THROW(form.dialog<Timageinfo>());
    EXPECT_NO_THROW(form.dialog<TForuminfo>());
    EXPECT_NO_THROW(form.dialog<TVereinigung>());
    EXPECT_NO_THROW(form.dialog<Treleaseinfo>());
    EXPECT_NO_THROW(form.dialog<Tfingerprint>());
    EXPECT_NO_THROW(form.dialog<Ttiptrick>());
    EXPECT_NO_THROW(form.dialog<TWebinfo>());
    EXPECT_NO_THROW(form.dialog<TAblageanzeigen>());

    // Entries reach their commands.
    ui.onDialog(QStringLiteral("Treleaseinfo"), [](QDialog& d) { d.accept(); });
    form.action("Release2").trigger();
    form.action("Index1").trigger();
    form.action("Drucken1").trigger(); // no picture: a beep
    EXPECT_EQ(ui.dialogsShown(), QStringList{QStringLiteral("Treleaseinfo")});
    EXPECT_EQ(ui.helpRequests().size(), 1u);
    EXPECT_EQ(ui.beeps(), 1);

    form.close();
    EXPECT_EQ(scanner->twainHandle(), 0u);
    EXPECT_FALSE(scan::saneRunning());
}

} // namespace
} // namespace bildax::shell
