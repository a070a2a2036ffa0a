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
#include "platform/threads/helper_thread.h"
#include "platform/ui/program_style.h"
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
#include <QDBusConnection>
#include <QFileInfo>
#include <QLocale>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace bildax::app {

using shell::FormGroup;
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
// window whose class is not built yet has no factory. A window joins with
// its row: formWhenNeeded<TAboutBox>("TAboutBox") when its constructor only
// builds the window (it is then made when first looked up or after the first
// paint), formAtStart<T> when it does something outside the window.
std::vector<FormGroup> forms() {
    using shell::formAtStart;
    using shell::formWhenNeeded;
    return {
        {{formWhenNeeded<shell::TAboutBox>("TAboutBox"),
          formWhenNeeded<shell::Timageinfo>("Timageinfo"),
          formWhenNeeded<editing::Tfarboptimierung>("Tfarboptimierung"),
          formWhenNeeded<editing::TRanddialog>("TRanddialog")},
         15},
        {{formWhenNeeded<shell::TForuminfo>("TForuminfo"),
          formWhenNeeded<shell::TVereinigung>("TVereinigung"),
          formWhenNeeded<shell::Treleaseinfo>("Treleaseinfo")},
         25},
        {{formWhenNeeded<shell::Tfingerprint>("Tfingerprint"),
          formWhenNeeded<shell::Ttiptrick>("Ttiptrick"),
          formWhenNeeded<shell::TPasswortabfrage>("TPasswortabfrage")},
         35},
        {{formWhenNeeded<slideshow::Ttextneu>("Ttextneu"),
          formWhenNeeded<editing::TRotateDialog>("TRotateDialog"),
          formWhenNeeded<shell::TWebinfo>("TWebinfo")},
         50},
        {{formWhenNeeded<editing::Tneufilter>("Tneufilter"),
          formWhenNeeded<editing::Tneuegroesse>("Tneuegroesse"),
          formWhenNeeded<editing::TneuRGB>("TneuRGB")},
         62},
        {{formWhenNeeded<editing::TneuHelligkeit>("TneuHelligkeit"),
          formWhenNeeded<filetools::TForm1>("TForm1"),
          formWhenNeeded<shell::TAblageanzeigen>("TAblageanzeigen"),
          formWhenNeeded<filetools::Tdeletefiles>("Tdeletefiles")},
         75},
        {{formWhenNeeded<filetools::Tdestroyfiles>("Tdestroyfiles"),
          formWhenNeeded<filetools::Tmakestegano>("Tmakestegano")},
         90},
        // Tsuchen serves the keyword search's DDE topic from its creation on.
        {{formWhenNeeded<shell::TFileliste>("TFileliste"),
          formWhenNeeded<dblink::Tdatabaseinfo>("Tdatabaseinfo"),
          formAtStart<dblink::Tsuchen>("Tsuchen"), formWhenNeeded<shell::TOptiondlg>("TOptiondlg")},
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

namespace {

// The arguments and the executable's folder as the system gives them, before
// Qt runs; once it runs, QCoreApplication gives the same, less Qt's own
// options (-platform, -style ...).
shell::StartValues valuesBeforeQt(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return startValues(arguments, QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

} // namespace

int starte_Programm(int argc, char** argv) {
    // Beside Qt's own start, on threads of their own: the system's font
    // configuration (the splash picture's text needs it first) and the
    // picture named on the command line.
    std::thread fonts = threads::startHelper([] { FcInit(); });
    const shell::StartValues early = valuesBeforeQt(argc, argv);
    settingsReady(IniFile(shell::iniPfadFuer(early.programmOrdner)), early);
    QApplication application(argc, argv);
    // The session bus, beside the splash's making: the splash's showing asks
    // for it first (Qt's accessibility bridge), and connecting waits for the
    // bus (without one, for the bus library's attempt to start one: some
    // milliseconds).
    std::thread bus = threads::startHelper([] { QDBusConnection::sessionBus(); });
    QApplication::setStyle(new ui::ProgramStyle);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ui::installGermanTranslations(application);
    fonts.join();
    const shell::StartValues values =
        startValues(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
    shell::StartTable table = startTable();
    if (values.programmOrdner == early.programmOrdner &&
        values.ersterParameter == early.ersterParameter) {
        table.settingsReady = nullptr; // it ran for these values already
    }
    shell::Program program(values, std::move(table));
    const bool started = program.start();
    bus.join();
    return started ? program.run() : 1;
}

} // namespace bildax::app
