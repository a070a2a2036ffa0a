// The file tools' commands on the main window: the file search from the
// tool bar (the pick opens on the quiet road) and from the File menu (a
// finder only), deleting and destroying files from the File menu, and the
// steganography wizard from the menu "Sonstiges".
#pragma once

namespace bildax::shell {
class OpenRoads;
class TSDIAppForm;
} // namespace bildax::shell

namespace bildax::filetools {

class FileTools {
public:
    // Connects the tool-bar button and the menu items.
    FileTools(shell::TSDIAppForm& form, shell::OpenRoads& open);

    void rsFlyOverButton1Click();
    void Suchen2Click();
    void loeschen1Click();
    void Zerstren1Click();
    void TextinGrafikverstecken1Click();

private:
    shell::TSDIAppForm& form_;
    shell::OpenRoads& open_;
};

} // namespace bildax::filetools
