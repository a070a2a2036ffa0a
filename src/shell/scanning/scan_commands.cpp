#include "shell/scanning/scan_commands.h"

#include "platform/dib/dib.h"
#include "platform/scan/sane_api.h"
#include "platform/threads/helper_thread.h"
#include "shell/main_window.h"
#include "shell/picture_work.h"

#include <QApplication>

#include <chrono>
#include <system_error>
#include <utility>

namespace bildax::shell {

// MyAppMessage: every event of the application passes the scanner layer's
// message test first; what the layer claims is not delivered further.
class ScanCommands::MessageHook : public QObject {
public:
    explicit MessageHook(ScanCommands& owner) : owner_(owner) { qApp->installEventFilter(this); }
    ~MessageHook() override { qApp->removeEventFilter(this); }
    MessageHook(const MessageHook&) = delete;
    MessageHook& operator=(const MessageHook&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        return owner_.twainHandle_ != 0 &&
               scan::TWAINISTWAINMESSAGE(owner_.twainHandle_, receiver, event, &owner_.form_);
    }

private:
    ScanCommands& owner_;
};

ScanCommands::ScanCommands(TSDIAppForm& form) : form_(form) {
    form.setShowHook(ShowStep::TwainStart, [this] { twainStart(); });
    form.setCloseHook(CloseStep::TwainEnde, [this] { twainEnde(); });
    form.connectCommand("Auswhlen1", [this] { mnuTWAINSelectClick(); });
    form.connectCommand("Scannen1", [this] { mnuTWAINAquireClick(); });
    form.installEventFilter(this);
    retry_.setSingleShot(true);
    retry_.setInterval(std::chrono::milliseconds(100));
    connect(&retry_, &QTimer::timeout, this, &ScanCommands::takePending);
    try {
        saneBinding_ = threads::startHelper([] { scan::realSaneApi(); });
    } catch (const std::system_error&) {
        // No thread to be had: the start binds it.
    }
}

ScanCommands::~ScanCommands() {
    if (saneBinding_.joinable()) {
        saneBinding_.join();
    }
    form_.removeEventFilter(this);
    hook_.reset();
    if (twainHandle_ != 0) {
        scan::TWAINTERMINATE(twainHandle_); // the window went without closing
    }
    if (pending_ != 0) {
        mem::GlobalFree(pending_);
    }
}

void ScanCommands::twainStart() {
    if (saneBinding_.joinable()) {
        saneBinding_.join();
    }
    twainHandle_ = scan::TWAININITIALIZE(&form_, "BILDAX");
    if (twainHandle_ != 0) {
        hook_ = std::make_unique<MessageHook>(*this);
    }
}

void ScanCommands::twainEnde() {
    // Also with handle 0; the hook stays and does nothing from now on.
    scan::TWAINTERMINATE(twainHandle_);
    twainHandle_ = 0;
}

void ScanCommands::mnuTWAINSelectClick() {
    if (twainHandle_ != 0) {
        scan::TWAINSELECTDS(twainHandle_);
    }
}

void ScanCommands::mnuTWAINAquireClick() {
    if (twainHandle_ != 0) {
        scan::TWAINAQUIRE(twainHandle_);
    }
}

bool ScanCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == scan::ScanEvent::kType) {
        WndProc(*static_cast<scan::ScanEvent*>(event));
    }
    return false;
}

void ScanCommands::WndProc(const scan::ScanEvent& message) {
    // No lock, no undo snapshot, names and caption stay. The message's
    // picture stays the scanner layer's: the picture becomes a copy of it.
    if (form_.work().running()) {
        // Other work on the picture runs and would lose its picture: keep a
        // copy of the newest scan until that work has ended.
        const mem::Handle copy = dib::COPYHANDLE(message.dib());
        if (copy != 0) {
            if (pending_ != 0) {
                mem::GlobalFree(pending_);
            }
            pending_ = copy;
            retry_.start();
        }
        return;
    }
    const PictureWork::Scope scope(form_.work());
    if (form_.takePictureCopy(message.dib())) {
        form_.ShowNewDib(form_.bild.aktDib);
    }
}

void ScanCommands::takePending() {
    if (pending_ == 0) {
        return;
    }
    if (form_.work().running()) {
        retry_.start();
        return;
    }
    const PictureWork::Scope scope(form_.work());
    form_.takePicture(std::exchange(pending_, 0));
    form_.ShowNewDib(form_.bild.aktDib);
}

} // namespace bildax::shell
