#include "app/startup.h"

#include "container/window/container_window.h"
#include "editing/dialogs/farboptimierung.h"
#include "editing/dialogs/neuegroesse.h"
#include "editing/dialogs/rotate_dialog.h"
#include "editing/edit_commands.h"
#include "filetools/window/file_tools.h"
#include "filetools/window/tdeletefiles.h"
#include "filetools/window/tdestroyfiles.h"
#include "filetools/window/tform1.h"
#include "filetools/window/tmakestegano.h"
#include "platform/ui/translations.h"
#include "platform/uucode/uucode_loader.h"
#include "shell/access/tpasswortabfrage.h"
#include "shell/access/zugang.h"
#include "shell/lists/dateilisten.h"
#include "shell/lists/tfileliste.h"
#include "shell/open/open_roads.h"
#include "shell/options/options_commands.h"
#include "shell/options/options_dialog.h"
#include "shell/saving/save_commands.h"

#include <QApplication>
#include <QLocale>

namespace bildax::app {

using shell::FormEntry;
using shell::FormGroup;
using shell::makeForm;
using shell::TSDIAppForm;

namespace {

// Binds the optional uudecoding library beside the program; absent is no
// error.
void bindLibraries(const std::string& programmOrdner) { uucode::uucode_laden(programmOrdner); }

void releaseLibraries() { uucode::uucode_entladen(); }

// The picture named on the command line is read while the windows are built;
// its open at the first showing takes it.
void settingsReady(const IniFile& ini, const shell::StartValues& values) {
    shell::OpenRoads::readAheadFirstFile(values.ersterParameter, ini);
}

// Every part of the program attaches to the main window here, one line
// each, as form.attach<Part>(parts it uses...): a part gets the parts it
// calls when it is attached, so it can only be attached after them. A part
// connects its handlers to the window's items by name and fills its steps of
// the first showing and of closing (each step once).
void attachParts(TSDIAppForm& form) {
    auto& zugang = form.attach<shell::Zugang>();
    auto& open = form.attach<shell::OpenRoads>(zugang);
    form.attach<shell::Dateilisten>(open);
    form.attach<ContainerWindow>(open);
    form.attach<shell::OptionsCommands>();
    form.attach<shell::SaveCommands>();
    form.attach<editing::EditCommands>();
    form.attach<filetools::FileTools>(open);
}

// The windows created after the main window, each once, in this order; a
// window whose class is not built yet has no factory. A window joins by
// giving its row a factory: {"TAboutBox", makeForm<TAboutBox>}.
std::vector<FormGroup> forms() {
    return {
        {{{"TAboutBox", {}},
          {"Timageinfo", {}},
          {"Tfarboptimierung", makeForm<editing::Tfarboptimierung>},
          {"TRanddialog", {}}},
         15},
        {{{"Treleaseinfo", {}}}, 25},
        {{{"Ttiptrick", {}}, {"TPasswortabfrage", makeForm<shell::TPasswortabfrage>}}, 35},
        {{{"Ttextneu", {}}, {"TRotateDialog", makeForm<editing::TRotateDialog>}}, 50},
        {{{"Tneufilter", {}}, {"Tneuegroesse", makeForm<editing::Tneuegroesse>}, {"TneuRGB", {}}},
         62},
        {{{"TneuHelligkeit", {}},
          {"TForm1", makeForm<filetools::TForm1>},
          {"TAblageanzeigen", {}},
          {"Tdeletefiles", makeForm<filetools::Tdeletefiles>}},
         75},
        {{{"Tdestroyfiles", makeForm<filetools::Tdestroyfiles>},
          {"Tmakestegano", makeForm<filetools::Tmakestegano>}},
         90},
        {{{"TFileliste", makeForm<shell::TFileliste>},
          {"Tdatabaseinfo", {}},
          {"Tsuchen", {}},
          {"TOptiondlg", makeForm<shell::TOptiondlg>}},
         100},
    };
}

} // namespace

shell::StartTable startTable() {
    return {bindLibraries, releaseLibraries, settingsReady, attachParts, forms()};
}

shell::StartValues startValues(const QStringList& arguments, const QString& executableFolder) {
    return {shell::ohneSchraegstrich(executableFolder.toStdString()),
            arguments.value(1).toStdString()};
}

int starte_Programm(int argc, char** argv) {
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ui::installGermanTranslations(application);
    shell::Program program(
        startValues(QCoreApplication::arguments(), QCoreApplication::applicationDirPath()),
        startTable());
    if (!program.start()) {
        return 1;
    }
    return program.run();
}

} // namespace bildax::app
