#include "platform/scan/twain.h"

#include "platform/scan/sane_api.h"
#include "platform/scan/scan_job.h"
#include "platform/scan/scan_progress.h"
#include "platform/scan/source_dialog.h"
#include "platform/ui/interaction.h"

#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace bildax::scan {

ScanEvent::ScanEvent(mem::Handle dib) : QEvent(kType), dib_(dib) {}

ScanEvent::~ScanEvent() {
    if (dib_ != 0) {
        mem::GlobalFree(dib_);
    }
}

namespace {

// The layer's own events, posted by its threads to their session.
const QEvent::Type kProgressType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kDeviceType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kDoneType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kDevicesType = static_cast<QEvent::Type>(QEvent::registerEventType());

class ProgressEvent : public QEvent {
public:
    explicit ProgressEvent(int percent) : QEvent(kProgressType), percent(percent) {}
    const int percent;
};

// The scan found its device (none was chosen).
class DeviceEvent : public QEvent {
public:
    explicit DeviceEvent(Device d) : QEvent(kDeviceType), device(std::move(d)) {}
    const Device device;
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

// The device list for the dialog.
class DevicesEvent : public QEvent {
public:
    explicit DevicesEvent(std::vector<Device> d) : QEvent(kDevicesType), devices(std::move(d)) {}
    const std::vector<Device> devices;
};

// What one of the layer's threads shares with its session: the thread posts
// its events through it for as long as the session listens, and says when it
// has ended. A session that goes stops listening first, so a thread it left
// behind never reaches it; the events it posts then are deleted at once.
class Outbox {
public:
    explicit Outbox(QObject* receiver) : receiver_(receiver) {}

    // From the thread; takes the event.
    void post(QEvent* event) {
        std::unique_ptr<QEvent> owned(event);
        const std::lock_guard lock(guard_);
        if (receiver_ != nullptr) {
            QCoreApplication::postEvent(receiver_, owned.release());
        }
    }
    // From the thread, as its last step.
    void finish() {
        {
            const std::lock_guard lock(guard_);
            finished_ = true;
        }
        ended_.notify_all();
    }
    // From the session: no more events from the thread.
    void stopListening() {
        const std::lock_guard lock(guard_);
        receiver_ = nullptr;
    }
    // From the session: true when the thread ended before the deadline.
    bool waitUntil(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(guard_);
        return ended_.wait_until(lock, deadline, [this] { return finished_; });
    }

private:
    std::mutex guard_;
    std::condition_variable ended_;
    QObject* receiver_;
    bool finished_ = false;
};

// One scan under way.
struct RunningScan : Outbox {
    using Outbox::Outbox;
    ScanStop stop;
};

// Runs work on a thread of its own; false when SANE no longer runs. The
// thread is a SANE user for as long as it runs, so that SANE is not ended
// under a device call that blocks, and it is never joined: the session
// waits for it through its outbox.
bool launch(const std::shared_ptr<Outbox>& outbox, std::function<void()> work) {
    if (!saneRunning() || !startSane()) {
        return false;
    }
    try {
        std::thread([outbox, work = std::move(work)] {
            work();
            stopSane();
            outbox->finish();
        }).detach();
    } catch (const std::system_error&) {
        stopSane(); // no thread to be had: no scan either
        return false;
    }
    return true;
}

// Stops a scan from a thread of its own, which holds the scan: sane_cancel
// takes as long as the backend wants (some join a reader thread, some ask a
// network scanner), and the GUI thread never waits for a device.
void stopAside(const std::shared_ptr<RunningScan>& scan) {
    try {
        std::thread([scan] { scan->stop.requestUntilClosed(kCancelWait); }).detach();
    } catch (const std::system_error&) {
        scan->stop.request(); // no thread to be had: here, then
    }
}

// What a scan that looks for its device does on its thread.
ScanResult scanFirstOrChosen(const std::string& chosen, RunningScan& scan) {
    std::string device = chosen;
    if (device.empty()) {
        const std::vector<Device> devices = listDevices();
        if (devices.empty()) {
            return {0, scan.stop.requested() ? ScanError::Cancelled : ScanError::NoDevice,
                    SANE_STATUS_GOOD};
        }
        device = devices.front().name;
        scan.post(new DeviceEvent(devices.front()));
    }
    return scanPicture(device, scan.stop,
                       [&scan](int percent) { scan.post(new ProgressEvent(percent)); });
}

class Session : public QObject, public std::enable_shared_from_this<Session> {
public:
    Session(QWidget* window, QString caption) : window_(window), caption_(std::move(caption)) {
        cancelWait_.setSingleShot(true);
        cancelWait_.setInterval(kCancelWait);
        connect(&cancelWait_, &QTimer::timeout, this, [this] { leaveScan(); });
    }
    ~Session() override { end(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool select() {
        if (ended_ || scan_ != nullptr || dialog_ != nullptr) {
            return false;
        }
        // An end while the dialog is shown must not free the session under
        // this call.
        const std::shared_ptr<Session> keep = shared_from_this();
        SourceDialog dialog(device_, window_);
        dialog_ = &dialog;
        searchDevices();
        const int answer = ui::interaction().exec(dialog);
        dialog_ = nullptr;
        if (ended_ || answer != QDialog::Accepted || dialog.chosen().empty()) {
            return false;
        }
        device_ = dialog.chosen();
        deviceCaption_ = dialog.geraete->currentItem()->text();
        return true;
    }

    bool acquire() {
        if (ended_ || scan_ != nullptr || dialog_ != nullptr) {
            return false;
        }
        auto scan = std::make_shared<RunningScan>(this);
        scan_ = scan;
        progress_ =
            new ScanProgress(caption_, device_.empty() ? QString() : deviceCaption_, window_);
        progress_->setAttribute(Qt::WA_DeleteOnClose, false);
        connect(progress_, &ScanProgress::cancelRequested, this, [this] { cancel(); });
        if (!launch(scan, [scan, device = device_] {
                scan->post(new DoneEvent(scanFirstOrChosen(device, *scan)));
            })) {
            scan_.reset();
            closeProgress();
            return false;
        }
        progress_->show();
        return true;
    }

    // Handles the layer's own events; false for any other.
    bool handle(QEvent* event) {
        const QEvent::Type type = event->type();
        if (type == kProgressType) {
            if (progress_ != nullptr) {
                progress_->setPercent(static_cast<ProgressEvent*>(event)->percent);
            }
        } else if (type == kDeviceType) {
            if (progress_ != nullptr) {
                progress_->setDevice(deviceCaption(static_cast<DeviceEvent*>(event)->device));
            }
        } else if (type == kDoneType) {
            finished(*static_cast<DoneEvent*>(event));
        } else if (type == kDevicesType) {
            search_.reset();
            if (dialog_ != nullptr) {
                dialog_->setDevices(static_cast<DevicesEvent*>(event)->devices);
            }
        } else {
            return false;
        }
        return true;
    }

    // Cancels a running scan and closes the dialog; waits at most kEndWait
    // for the threads, leaves those still in a device and drops what they
    // and the session still have under way.
    void end() {
        if (ended_) {
            return;
        }
        ended_ = true;
        cancelWait_.stop();
        if (scan_ != nullptr) {
            stopAside(scan_);
        }
        if (dialog_ != nullptr) {
            dialog_->reject();
        }
        const auto deadline = std::chrono::steady_clock::now() + kEndWait;
        for (Outbox* thread : {static_cast<Outbox*>(scan_.get()), search_.get()}) {
            if (thread != nullptr) {
                thread->waitUntil(deadline);
                thread->stopListening();
            }
        }
        scan_.reset();
        search_.reset();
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
    // One search at a time: a dialog shown while one runs waits for it.
    void searchDevices() {
        if (search_ != nullptr) {
            return;
        }
        auto search = std::make_shared<Outbox>(this);
        search_ = search;
        if (!launch(search, [search] { search->post(new DevicesEvent(listDevices())); })) {
            search_.reset();
            dialog_->setDevices({});
        }
    }

    // "Abbruch": the device is cancelled now, beside the GUI thread; a scan still running after
    // kCancelWait is left to its thread.
    void cancel() {
        if (scan_ != nullptr) {
            stopAside(scan_);
            cancelWait_.start();
        }
    }

    void leaveScan() {
        if (scan_ == nullptr) {
            return;
        }
        scan_->stopListening();
        scan_.reset();
        for (const QEvent::Type type : {kProgressType, kDeviceType, kDoneType}) {
            QCoreApplication::removePostedEvents(this, type);
        }
        closeProgress();
    }

    void finished(DoneEvent& done) {
        scan_.reset();
        cancelWait_.stop();
        closeProgress();
        if (done.result.error == ScanError::None) {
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
            // Shown from the event loop, not from inside the session, which
            // an end meanwhile may free.
            QTimer::singleShot(0, qApp, [window = window_, text = QString::fromStdString(text)] {
                ui::interaction().message(window, text);
            });
        }
    }

    void closeProgress() {
        if (progress_ != nullptr) {
            progress_->hide();
            delete progress_;
            progress_ = nullptr;
        }
    }

    QPointer<QWidget> window_;
    QString caption_;
    std::string device_;    // chosen in the dialog; empty: the first one found
    QString deviceCaption_; // its name as the list showed it
    std::shared_ptr<RunningScan> scan_;
    std::shared_ptr<Outbox> search_;
    QPointer<ScanProgress> progress_;
    SourceDialog* dialog_ = nullptr; // while select() shows it
    QTimer cancelWait_;
    bool ended_ = false;
};

// Sessions by handle. Never destroyed: the program ends them itself before
// its windows go, and a session left at exit must not outlive Qt in a
// destructor.
std::map<TwainHandle, std::shared_ptr<Session>>& sessions() {
    static auto* all = new std::map<TwainHandle, std::shared_ptr<Session>>;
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
    if (!startSane()) {
        return 0;
    }
    const QString name = QString::fromUtf8(applicationName != nullptr ? applicationName : "");
    const QString caption =
        name.isEmpty() ? QStringLiteral("Scannen") : QStringLiteral("%1 - Scannen").arg(name);
    const TwainHandle handle = ++lastHandle;
    sessions()[handle] = std::make_shared<Session>(window, caption);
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
    std::shared_ptr<Session> session = std::move(it->second);
    sessions().erase(it);
    session->end();
    session.reset(); // or, with its dialog shown, when select() returns
    stopSane();
}

} // namespace bildax::scan
