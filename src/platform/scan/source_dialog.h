// The dialog in which the user chooses the scanner. It is shown at once and
// says that it searches while SANE's device list is read elsewhere; then it
// lists every device SANE found, or says that there is none.
#pragma once

#include "platform/scan/sane_api.h"
#include "platform/ui/program_dialog.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace bildax::scan {

// What the scanner windows say while the devices are looked up.
inline constexpr const char* kSearchingText = "Suche Scanner ...";

class SourceDialog : public ui::ProgramDialog {
    Q_OBJECT
public:
    // current: the device chosen before (empty: none), selected when the
    // list comes; else the first one is.
    explicit SourceDialog(std::string current, QWidget* parent = nullptr);

    // The devices found: the searching note goes, the list or the note that
    // there is none comes.
    void setDevices(const std::vector<Device>& devices);
    // True until setDevices.
    bool searching() const { return searching_; }

    // The device selected in the list (empty when there is none).
    std::string chosen() const;

    QLabel* suche = nullptr;        // kSearchingText, until the list has come
    QListWidget* geraete = nullptr; // one row per device
    QLabel* keinGeraet = nullptr;   // shown instead of the list when it is empty
    QPushButton* auswahl = nullptr; // "&Auswählen", the default button
    QPushButton* abbruch = nullptr; // "Abbruch"

private:
    std::string current_;
    QLabel* listLabel_ = nullptr;
    bool searching_ = true;
};

// How a device is named in the list: vendor and model, else its SANE name.
QString deviceCaption(const Device& device);

} // namespace bildax::scan
