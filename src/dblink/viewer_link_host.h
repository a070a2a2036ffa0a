// What the main window's side of the database link needs from the main
// window. The main window implements it; tests implement it with a
// recording fake.
#pragma once

#include "dblink/fotek_lines.h"

#include <string>
#include <string_view>

namespace bildax::dblink {

class ViewerLinkHost {
public:
    virtual ~ViewerLinkHost() = default;

    // [DDE] Fotek: the database program's full path (empty: no link).
    virtual std::string fotekPfad() const = 0;
    // `aktDateiname`: full name of the shown file (empty: no picture).
    virtual std::string aktDateiname() const = 0;
    // A modal message box with an OK button.
    virtual void message(std::string_view text) = 0;
    // The work lock of the main window.
    virtual void sperre_alles() = 0;
    virtual void gib_frei() = 0;
    // Opens the file on the user's open road, inside the work lock when
    // `gesperrt`.
    virtual void openForUser(const std::string& name, bool gesperrt) = 0;
    // Shows the information dialog modally with the values.
    virtual void showMotivInfo(const MotivInfo& info) = 0;
    // Empties `SelectedFile`, shows the keyword-search dialog modally and
    // returns `SelectedFile` after it has closed.
    virtual std::string pickFromSearch() = 0;
};

} // namespace bildax::dblink
