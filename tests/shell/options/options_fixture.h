// A main window on a temporary program folder with the options dialog
// created as at start, and the dialog shown through the scripted interaction.
#pragma once

#include "shell/options/options_dialog.h"
#include "shell/shell_fixture.h"

#include <QDialog>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace bildax::shell {

class OptionsTest : public ShellTest {
protected:
    TOptiondlg& dialog() {
        if (!form) {
            create();
            form->addForm("TOptiondlg", std::make_unique<TOptiondlg>(*form));
        }
        return form->dialog<TOptiondlg>();
    }

    // Shows the dialog modally with the script answering it; the result code.
    int showDialog(std::function<void(TOptiondlg&)> script) {
        TOptiondlg& d = dialog();
        ui.onDialog(QStringLiteral("TOptiondlg"),
                    [script](QDialog& shown) { script(static_cast<TOptiondlg&>(shown)); });
        return ui::interaction().exec(d);
    }

    std::string iniBytes() const {
        std::ifstream in(iniPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

} // namespace bildax::shell
