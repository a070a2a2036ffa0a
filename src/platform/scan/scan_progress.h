// The window shown while a scan runs: the scanner's name (or that it is
// still looked up), how far the scan is and a button that cancels it. It
// blocks input to the program's other windows but not the event loop.
#pragma once

#include "platform/ui/program_dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace bildax::scan {

class ScanProgress : public ui::ProgramDialog {
    Q_OBJECT
public:
    // device: the scanner's name; empty while it is still looked up.
    ScanProgress(const QString& caption, const QString& device, QWidget* parent = nullptr);

    // The scanner found for this scan.
    void setDevice(const QString& device);
    // 0 to 100; -1 shows a busy bar (length not known).
    void setPercent(int percent);

    QLabel* geraet = nullptr;
    QProgressBar* fortschritt = nullptr;
    QPushButton* abbruch = nullptr; // "Abbruch"

signals:
    // The user asked to stop: with the button, Escape or the close box.
    void cancelRequested();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void requestCancel();
    bool cancelling_ = false;
};

} // namespace bildax::scan
