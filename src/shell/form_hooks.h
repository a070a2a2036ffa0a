// The steps of the main window's first showing and of its closing that
// other parts of the program carry out. Each step has one slot; the part it
// belongs to fills it when it is attached (TSDIAppForm::setShowHook,
// setCloseHook). An empty slot is skipped.
#pragma once

namespace bildax::shell {

// In the order FormShow runs them (the main window's own steps in between).
enum class ShowStep {
    Zugang,         // access-password state from the settings
    ImportFlags,    // the import flag word of the open road
    Weichmatrix,    // initial blur kernel
    SlideListe,     // slide list and script recorder created
    TwainStart,     // scanner start
    RecentListe,    // recent-file list bound to the settings file and loaded
    AusContainer,   // open road's container flag cleared
    DdePfad,        // picture database program's path for the DDE client
    FilelisteLaden, // history list loaded
    ErsteDatei, // the first command-line parameter opened (sperre_alles, spiele_Datei, gib_frei)
    Count
};

// In the order FormClose runs them.
enum class CloseStep {
    SlideListe,         // slide list and script recorder freed
    TwainEnde,          // scanner end
    FilelisteSpeichern, // history list saved
    Count
};

} // namespace bildax::shell
