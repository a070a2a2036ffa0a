// What the keyword search's side of the database link needs from its
// dialog. The dialog implements it; tests implement it with a recording
// fake.
#pragma once

#include "dblink/fotek_lines.h"

#include <string>
#include <string_view>
#include <vector>

namespace bildax::dblink {

class SearchLinkHost {
public:
    virtual ~SearchLinkHost() = default;

    // A question with the information icon and the buttons Yes and No;
    // true only for Yes.
    virtual bool askYesNo(std::string_view text) = 0;
    // A modal message box with an OK button.
    virtual void message(std::string_view text) = 0;
    // Empties the hit list and the preview.
    virtual void clearHitsAndPreview() = 0;
    // The hit list's items become these, in this order.
    virtual void setHits(const std::vector<std::string>& hits) = 0;
    // Loads the file into the preview as the given kind; when that fails
    // for any reason the preview keeps what it showed, without a message.
    virtual void loadPreview(const std::string& name, Vorschauart art) = 0;
};

} // namespace bildax::dblink
