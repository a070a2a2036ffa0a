#include "app/startup.h"

#include "container/window/container_window.h"
#include "dblink/window/database_commands.h"
#include "dblink/window/tdatabaseinfo.h"
#include "dblink/window/tsuchen.h"
#include "editing/dialogs/farboptimierung.h"
#include "editing/dialogs/neuegroesse.h"
#include "editing/dialogs/neufilter.h"
#include "editing/dialogs/neuhelligkeit.h"
#include "editing/dialogs/neurgb.h"
#include "editing/dialogs/randdialog.h"
#include "editing/dialogs/rotate_dialog.h"
#include "editing/edit_commands.h"
#include "editing/pixel_commands.h"
#include "filetools/window/file_tools.h"
#include "filetools/window/tdeletefiles.h"
#include "filetools/window/tdestroyfiles.h"
#include "filetools/window/tform1.h"
#include "filetools/window/tmakestegano.h"
#include "platform/ui/translations.h"
#include "platform/uucode/uucode_loader.h"
#include "shell/access/tpasswortabfrage.h"
#include "shell/access/zugang.h"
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
#include "shell/lists/dateilisten.h"
#include "shell/lists/tfileliste.h"
#include "shell/open/open_roads.h"
#include "shell/options/options_commands.h"
#include "shell/options/options_dialog.h"
#include "shell/printing/print_commands.h"
#include "shell/saving/save_commands.h"
#include "shell/scanning/scan_commands.h"
#include "slideshow/window/slideshow_window.h"
#include "slideshow/window/ttextneu.h"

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
    auto& edit = form.attach<editing::EditCommands>();
    form.attach<editing::PixelCommands>(edit);
    form.attach<filetools::FileTools>(open);
    form.attach<dblink::DatabaseCommands>(open);
    form.attach<slideshow::SlideshowWindow>(open);
    form.attach<shell::ScanCommands>();
    form.attach<shell::PrintCommands>();
    form.attach<shell::InfoCommands>();
}

// The windows created after the main window, each once, in this order; a
// window whose class is not built yet has no factory. A window joins by
// giving its row a factory: {"TAboutBox", makeForm<TAboutBox>}.
std::vector<FormGroup> forms() {
    return {
        {{{"TAboutBox", makeForm<shell::TAboutBox>},
          {"Timageinfo", makeForm<shell::Timageinfo>},
          {"Tfarboptimierung", makeForm<editing::Tfarboptimierung>},
          {"TRanddialog", makeForm<editing::TRanddialog>}},
         15},
        {{{"TForuminfo", makeForm<shell::TForuminfo>},
          {"TVereinigung", makeForm<shell::TVereinigung>},
          {"Treleaseinfo", makeForm<shell::Treleaseinfo>}},
         25},
        {{{"Tfingerprint", makeForm<shell::Tfingerprint>},
          {"Ttiptrick", makeForm<shell::Ttiptrick>},
          {"TPasswortabfrage", makeForm<shell::TPasswortabfrage>}},
         35},
        {{{"Ttextneu", makeForm<slideshow::Ttextneu>},
          {"TRotateDialog", makeForm<editing::TRotateDialog>},
          {"TWebinfo", makeForm<shell::TWebinfo>}},
         50},
        {{{"Tneufilter", makeForm<editing::Tneufilter>},
          {"Tneuegroesse", makeForm<editing::Tneuegroesse>},
          {"TneuRGB", makeForm<editing::TneuRGB>}},
         62},
        {{{"TneuHelligkeit", makeForm<editing::TneuHelligkeit>},
          {"TForm1", makeForm<filetools::TForm1>},
          {"TAblageanzeigen", makeForm<shell::TAblageanzeigen>},
          {"Tdeletefiles", makeForm<filetools::Tdeletefiles>}},
         75},
        {{{"Tdestroyfiles", makeForm<filetools::Tdestroyfiles>},
          {"Tmakestegano", makeForm<filetools::Tmakestegano>}},
         90},
        {{{"TFileliste", makeForm<shell::TFileliste>},
          {"Tdatabaseinfo", makeForm<dblink::Tdatabaseinfo>},
          {"Tsuchen", makeForm<dblink::Tsuchen>},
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
