// The dialog in which the user chooses the scanner: every device SANE
// found, or a German note that there is none.
#pragma once

#include "platform/scan/sane_api.h"
#include "platform/ui/program_dialog.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace bildax::scan {

class SourceDialog : public ui::ProgramDialog {
    Q_OBJECT
public:
    // current: the device chosen before (empty: none), selected at the start;
    // else the first one is.
    SourceDialog(const std::vector<Device>& devices, const std::string& current,
                 QWidget* parent = nullptr);

    // The device selected in the list (empty when there is none).
    std::string chosen() const;

    QListWidget* geraete = nullptr; // one row per device
    QLabel* keinGeraet = nullptr;   // shown instead of the list when it is empty
    QPushButton* auswahl = nullptr; // "&Auswählen", the default button
    QPushButton* abbruch = nullptr; // "Abbruch"
};

// How a device is named in the list: vendor and model, else its SANE name.
QString deviceCaption(const Device& device);

} // namespace bildax::scan
