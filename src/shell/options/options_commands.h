// The command that shows the options dialog: menu item "Optionen2" (F10) and
// tool-bar button "setting".
#pragma once

namespace bildax::shell {

class TSDIAppForm;

class OptionsCommands {
public:
    explicit OptionsCommands(TSDIAppForm& form);

    // Shows TOptiondlg modally; then, however it closed, both dock bars take
    // their colour and style from the settings file again.
    void Optionen2Click();

private:
    TSDIAppForm& form_;
};

} // namespace bildax::shell
