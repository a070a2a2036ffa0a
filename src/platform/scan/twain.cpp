/*
 * Runs scans for windows that hold a numeric handle, each handle standing for one Session in a
 * map. acquire() opens the progress window and starts a worker thread, which reports by posting
 * ProgressEvent and DoneEvent to the session. Those are handled on the session's own thread, by
 * the application filter or else by event(). finished() then joins the worker and passes the
 * picture on in a ScanEvent or shows an error. A picture has one owner at a time, and the worker
 * must be joined before its session is destroyed.
 */
#include "platform/scan/twain.h"

#include "platform/scan/sane_api.h"
#include "platform/scan/scan_job.h"
#include "platform/scan/scan_progress.h"
#include "platform/scan/source_dialog.h"
#include "platform/ui/interaction.h"
#include "platform/ui/screen_cursor.h"

#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace bildax::scan {

ScanEvent::ScanEvent(mem::Handle dib) : QEvent(kType), dib_(dib) {}

ScanEvent::~ScanEvent() {
    if (dib_ != 0) {
        mem::GlobalFree(dib_);
    }
}

namespace {

// The layer's own events, posted by the scan thread to its session.
const QEvent::Type kProgressType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kDoneType = static_cast<QEvent::Type>(QEvent::registerEventType());

class ProgressEvent : public QEvent {
public:
    explicit ProgressEvent(int percent) : QEvent(kProgressType), percent(percent) {}
    const int percent;
};

class DoneEvent : public QEvent {
public:
    explicit DoneEvent(ScanResult r) : QEvent(kDoneType), result(r) {}
    // Frees the picture when the event is removed undelivered, as in Session::end(), or when
    // finished() did not take it.
    ~DoneEvent() override {
        if (result.dib != 0) {
            mem::GlobalFree(result.dib);
        }
    }
    // A copy would free the same handle a second time.
    DoneEvent(const DoneEvent&) = delete;
    DoneEvent& operator=(const DoneEvent&) = delete;
    // Hands the picture on; the event no longer frees it.
    mem::Handle takeDib() { return std::exchange(result.dib, 0); }
    ScanResult result;
};

// One scanner client: the remembered device, and at most one running scan with its progress
// window. The worker keeps a plain pointer to the session, hence no copies, and end() in the
// destructor.
class Session : public QObject {
public:
    Session(QWidget* window, QString caption) : window_(window), caption_(std::move(caption)) {}
    ~Session() override { end(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Stays true after the thread function has returned, until finished() or end() joins it, so no
    // new scan can start while a DoneEvent is still queued.
    bool scanning() const { return worker_.joinable(); }

    // Leaves the earlier choice untouched unless the dialog is accepted with a device.
    bool select() {
        if (scanning()) {
            return false;
        }
        ui::setScreenCursor(Qt::WaitCursor);
        const std::vector<Device> devices = listDevices();
        ui::setScreenCursor(Qt::ArrowCursor);
        SourceDialog dialog(devices, device_, window_);
        // A non-empty chosen() also proves that there is a current item, which is dereferenced
        // below.
        if (ui::interaction().exec(dialog) != QDialog::Accepted || dialog.chosen().empty()) {
            return false;
        }
        device_ = dialog.chosen();
        deviceCaption_ = dialog.geraete->currentItem()->text();
        return true;
    }

    bool acquire() {
        if (scanning()) {
            return false;
        }
        // Local copies: a first-found device used as fallback is not remembered, so the next scan
        // without a choice searches again.
        std::string device = device_;
        QString caption = deviceCaption_;
        if (device.empty()) {
            ui::setScreenCursor(Qt::WaitCursor);
            const std::vector<Device> devices = listDevices();
            ui::setScreenCursor(Qt::ArrowCursor);
            if (devices.empty()) {
                ui::interaction().message(window_,
                                          QStringLiteral("Es wurde kein Scanner gefunden."));
                return false;
            }
            device = devices.front().name;
            caption = deviceCaption(devices.front());
        }
        // Must come before the thread starts, since a cancelled earlier scan leaves the flag true.
        stop_ = false;
        progress_ = new ScanProgress(caption_, caption, window_);
        // closeProgress() deletes the window, so closing it must not do so as well.
        progress_->setAttribute(Qt::WA_DeleteOnClose, false);
        // Cancelling only raises the flag; the scan counts as running until its DoneEvent has been
        // handled.
        connect(progress_, &ScanProgress::cancelRequested, this, [this] { stop_ = true; });
        progress_->show();
        // The worker gets its own copy of the device name and touches no widget. postEvent() may
        // be called from any thread and takes over the event, which is then delivered on the
        // session's thread.
        worker_ = std::thread([this, device] {
            ScanResult result = scanPicture(device, stop_, [this](int percent) {
                QCoreApplication::postEvent(this, new ProgressEvent(percent));
            });
            QCoreApplication::postEvent(this, new DoneEvent(result));
        });
        return true;
    }

    // Handles the layer's own events; false for any other.
    bool handle(QEvent* event) {
        if (event->type() == kProgressType) {
            // The pointer clears itself if the parent window took the progress window with it; the
            // event still counts as handled.
            if (progress_ != nullptr) {
                progress_->setPercent(static_cast<ProgressEvent*>(event)->percent);
            }
            return true;
        }
        if (event->type() == kDoneType) {
            finished(*static_cast<DoneEvent*>(event));
            return true;
        }
        return false;
    }

    // Stops a running scan and drops what it and the session still have
    // under way.
    void end() {
        // The order matters: the flag is raised before the wait, and the queue is emptied only
        // after the join, because until then the worker can still post. Removing the events
        // deletes them, which frees the pictures they carry. A second call finds nothing left to
        // do.
        stop_ = true;
        if (worker_.joinable()) {
            worker_.join();
        }
        QCoreApplication::removePostedEvents(this);
        if (window_ != nullptr) {
            QCoreApplication::removePostedEvents(window_, ScanEvent::kType);
        }
        closeProgress();
    }

protected:
    // Takes the events that no application filter has handled through TWAINISTWAINMESSAGE
    // beforehand.
    bool event(QEvent* event) override { return handle(event) || QObject::event(event); }

private:
    void finished(DoneEvent& done) {
        if (worker_.joinable()) {
            worker_.join(); // it posted this event as its last step
        }
        // Done before any message is shown, so that no progress window stays up beside it.
        closeProgress();
        if (done.result.error == ScanError::None) {
            // Ownership moves out of the DoneEvent here; otherwise its destructor would free the
            // picture that the ScanEvent now carries.
            const mem::Handle dib = done.takeDib();
            if (window_ != nullptr) {
                QCoreApplication::postEvent(window_, new ScanEvent(dib));
            } else {
                mem::GlobalFree(dib);
            }
            return;
        }
        const std::string text = scanErrorText(done.result);
        if (!text.empty()) {
            ui::interaction().message(window_, QString::fromStdString(text));
        }
    }

    void closeProgress() {
        if (progress_ != nullptr) {
            progress_->hide();
            delete progress_;
            progress_ = nullptr;
        }
    }

    // Becomes null when the window is destroyed, which is why finished() and end() test it first.
    QPointer<QWidget> window_;
    QString caption_;
    std::string device_;    // chosen in the dialog; empty: the first one found
    QString deviceCaption_; // its name as the list showed it
    // Written on the session's thread while the worker is running, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread worker_;
    QPointer<ScanProgress> progress_;
};

// Sessions by handle. Never destroyed: the program ends them itself before
// its windows go, and a session left at exit must not outlive Qt in a
// destructor.
std::map<TwainHandle, std::unique_ptr<Session>>& sessions() {
    static auto* all = new std::map<TwainHandle, std::unique_ptr<Session>>;
    return *all;
}

// Incremented before use, so the first handle is 1 and 0 stays free for "none".
TwainHandle lastHandle = 0;

Session* find(TwainHandle handle) {
    const auto it = sessions().find(handle);
    return it != sessions().end() ? it->second.get() : nullptr;
}

} // namespace

TwainHandle TWAININITIALIZE(QWidget* window, const char* applicationName) {
    // Each successful start is matched by the one stopSane() in TWAINTERMINATE; on failure no
    // session is created.
    if (!startSane()) {
        return 0;
    }
    // A null name counts as empty and gives "Scannen"; a name "Album" gives "Album - Scannen".
    const QString name = QString::fromUtf8(applicationName != nullptr ? applicationName : "");
    const QString caption =
        name.isEmpty() ? QStringLiteral("Scannen") : QStringLiteral("%1 - Scannen").arg(name);
    const TwainHandle handle = ++lastHandle;
    sessions()[handle] = std::make_unique<Session>(window, caption);
    return handle;
}

// The receiver must be the session itself, so a ScanEvent on its way to the window is not claimed
// and gets delivered.
bool TWAINISTWAINMESSAGE(TwainHandle handle, QObject* receiver, QEvent* event, QWidget*) {
    Session* session = find(handle);
    return session != nullptr && receiver == session && event != nullptr && session->handle(event);
}

bool TWAINSELECTDS(TwainHandle handle) {
    Session* session = find(handle);
    return session != nullptr && session->select();
}

bool TWAINAQUIRE(TwainHandle handle) {
    Session* session = find(handle);
    return session != nullptr && session->acquire();
}

void TWAINTERMINATE(TwainHandle handle) {
    const auto it = sessions().find(handle);
    if (it == sessions().end()) {
        return;
    }
    // Taken out of the map first, so the handle is already unknown while the session ends. The
    // worker is joined and the session destroyed before SANE is stopped, since a scan may use it
    // until then.
    std::unique_ptr<Session> session = std::move(it->second);
    sessions().erase(it);
    session->end();
    session.reset();
    stopSane();
}

} // namespace bildax::scan
