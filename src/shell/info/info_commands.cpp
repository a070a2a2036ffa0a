/*
 * Binds command names of the main window to actions that either run a modal dialog or open a help
 * file. All binding happens in the constructor, and the actions share nothing but the form
 * reference. Dialogs are requested from the form by their class, and both dialogs and help calls
 * go out through ui::interaction().
 */
#include "shell/info/info_commands.h"

#include "platform/ui/interaction.h"
#include "shell/info/tablageanzeigen.h"
#include "shell/info/taboutbox.h"
#include "shell/info/tfingerprint.h"
#include "shell/info/tforuminfo.h"
#include "shell/info/timageinfo.h"
#include "shell/info/treleaseinfo.h"
#include "shell/info/ttiptrick.h"
#include "shell/info/tvereinigung.h"
#include "shell/info/twebinfo.h"
#include "shell/main_window.h"

namespace bildax::shell {

namespace {

// The form supplies the dialog object, so a caller names just the class. Each class used here
// needs to be one that form.dialog can provide.
template <class Dialog> void zeige(TSDIAppForm& form) {
    ui::interaction().exec(form.dialog<Dialog>());
}

// The Support submenu: item and the context it opens.
struct SupportEntry {
    const char* item;
    int context;
};
// The numbers are contexts handed to the help call, not positions: the sixth entry has 70. The
// names must match the form's command names. The constructor loops over the table, so a further
// page takes just one more row.
constexpr SupportEntry kSupport[] = {
    {"SupportErsteSchritte1", 10}, {"SupportFragen1", 20},  {"SupportTasten1", 30},
    {"SupportFormate1", 40},       {"SupportScannen1", 50}, {"SupportDateien1", 70},
};

} // namespace

// The handlers keep this pointer, so the object has to live as long as the form can still trigger
// a command.
InfoCommands::InfoCommands(TSDIAppForm& form) : form_(form) {
    form.connectCommand("Information1", [this] { Information1Click(); });
    form.connectCommand("Clipbordansehen1", [this] { Clipbordansehen1Click(); });
    form.connectCommand("Index1", [this] { Index1Click(); });
    form.connectCommand("helpbtn", [this] { Index1Click(); });
    form.connectCommand("About1", [this] { About1Click(); });
    form.connectCommand("TipsundTricks2", [this] { TipsundTricks2Click(); });
    form.connectCommand("Release2", [this] { Release2Click(); });
    for (const SupportEntry& e : kSupport) {
        // The context is copied into the handler, so each item keeps its own number:
        // SupportFragen1 calls supportClick(20).
        form.connectCommand(e.item, [this, context = e.context] { supportClick(context); });
    }
    form.connectCommand("Produkthilfe1", [this] { produkthilfeClick(); });
    // These four dialogs have no handler method of their own; the lambda opens them directly.
    form.connectCommand("Vereinigung1", [this] { zeige<TVereinigung>(form_); });
    form.connectCommand("Foruminfo1", [this] { zeige<TForuminfo>(form_); });
    form.connectCommand("Webinfo1", [this] { zeige<TWebinfo>(form_); });
    form.connectCommand("Fingerprint1", [this] { zeige<Tfingerprint>(form_); });
}

void InfoCommands::Information1Click() { zeige<Timageinfo>(form_); }

void InfoCommands::Clipbordansehen1Click() { zeige<TAblageanzeigen>(form_); }

void InfoCommands::Index1Click() {
    ui::interaction().help(&form_, QString::fromLatin1(ui::kHelpFile), ui::HelpCommand::Index, 0);
}

void InfoCommands::About1Click() { zeige<TAboutBox>(form_); }

void InfoCommands::TipsundTricks2Click() { zeige<Ttiptrick>(form_); }

void InfoCommands::Release2Click() { zeige<Treleaseinfo>(form_); }

// The one help call here that uses the context number; the other two ask for the index and pass 0.
void InfoCommands::supportClick(int context) {
    ui::interaction().help(&form_, QString::fromLatin1(kSupportHelpFile), ui::HelpCommand::Context,
                           context);
}

void InfoCommands::produkthilfeClick() {
    ui::interaction().help(&form_, QString::fromLatin1(kProductHelpFile), ui::HelpCommand::Index,
                           0);
}

} // namespace bildax::shell
