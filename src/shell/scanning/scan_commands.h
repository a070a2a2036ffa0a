// Scanning from the main window: the scanner layer started when the window
// is first shown and ended when it closes, the application-wide message
// hook, the File menu's "Aus&wählen..." and "&Scannen...", and the scan
// message, which makes the scanned picture the shown one.
#pragma once

#include "platform/globalmem/global_memory.h"
#include "platform/scan/twain.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <thread>

namespace bildax::shell {

class TSDIAppForm;

class ScanCommands : public QObject {
    Q_OBJECT
public:
    explicit ScanCommands(TSDIAppForm& form);
    ~ScanCommands() override;
    ScanCommands(const ScanCommands&) = delete;
    ScanCommands& operator=(const ScanCommands&) = delete;

    // 0 while scanning is not available (not started, SANE missing, ended).
    scan::TwainHandle twainHandle() const { return twainHandle_; }

    void mnuTWAINSelectClick();
    void mnuTWAINAquireClick();

protected:
    // The main window's own share of the scan message (WndProc); the
    // message then goes on to the window as every message does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class MessageHook;

    void twainStart();
    void twainEnde();
    void WndProc(const scan::ScanEvent& message);
    void takePending();

    TSDIAppForm& form_;
    scan::TwainHandle twainHandle_ = 0;
    std::unique_ptr<MessageHook> hook_;
    // A scan that came while other work on the picture ran: our own copy,
    // taken as soon as that work has ended.
    mem::Handle pending_ = 0;
    QTimer retry_;
    // Binds SANE while the other windows are made, for the first showing's
    // start of the scanner layer; joined there.
    std::thread saneBinding_;
};

} // namespace bildax::shell
