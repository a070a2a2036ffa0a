/*
 * Starts slide shows and scripts from the main window's commands and file drops, and serves them
 * as their host while they run. A start first passes mayStartRun, then goes to shows_ or runner_,
 * which call back here for pictures, waits, the lock and the settings. runs_ counts the runs
 * between sperre_alles and gib_frei, and blocks a second start. Waiting happens in nested event
 * loops listed in waits_, so the window stays alive; the close hook sets closing_ and ends those
 * loops.
 */
#include "slideshow/window/slideshow_window.h"

#include "common/settings_keys.h"
#include "platform/dock/dock_bar.h"
#include "platform/dock/fly_over_button.h"
#include "platform/dock/folder_edit.h"
#include "platform/fximage/fx_image.h"
#include "platform/pictfilter/pictfilter.h"
#include "platform/ui/interaction.h"
#include "shell/main_window.h"
#include "shell/open/open_roads.h"
#include "slideshow/uri_list.h"
#include "slideshow/window/ttextneu.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace bildax::slideshow {

namespace {

constexpr const char* kUriList = "text/uri-list";

// The name in the file system's encoding, the form in which the shows and the runner pass names
// around.
std::string fileBytes(const QString& name) { return QFile::encodeName(name).toStdString(); }

} // namespace

// shows_ and runner_ receive this object while it is still being built: clock_ and collator_ are
// declared after them and are set later. Their constructors may therefore keep the reference but
// must not call the host.
SlideshowWindow::SlideshowWindow(shell::TSDIAppForm& form, shell::OpenRoads& open)
    : form_(form), open_(open), shows_(*this), runner_(*this), collator_(QLocale()) {
    // "Bild.jpg" and "BILD.JPG" thus compare as 0, as the host's compareNames promises.
    collator_.setCaseSensitivity(Qt::CaseInsensitive);

    form_.connectCommand("startslide", [this] { startslideClick(); });
    form_.connectCommand("ausVerzeichnis1", [this] { startslideClick(); });
    form_.connectCommand("Scriptausfhren1", [this] { Scriptausfhren1Click(); });
    form_.connectCommand("Script1", [this] { Script1Click(); });
    // Only a FlyOverButton has the hover signal; with another kind of button the connection is
    // left out and the command still works.
    if (auto* start = qobject_cast<dock::FlyOverButton*>(&form_.button("startslide"))) {
        connect(start, &dock::FlyOverButton::flyOver, this, &SlideshowWindow::startslideFlyOver);
    }
    // Runs before the menu opens, so the entry is enabled or grey by the folder text of that
    // moment.
    connect(&form_.menu("Slideshow1"), &QMenu::aboutToShow, this,
            &SlideshowWindow::Slideshow1Click);
    form_.setShowHook(shell::ShowStep::SlideListe, [this] { shows_.reset(); });
    form_.setCloseHook(shell::CloseStep::SlideListe, [this] {
        // Set before the loops are ended: each wait that returns then finds stopRequested true and
        // its run stops instead of going on to the next picture.
        closing_ = true;
        for (QEventLoop* loop : waits_) {
            loop->quit();
        }
        shows_.reset();
    });

    // DV, the window's file drop target.
    form_.setAcceptDrops(true);
    form_.installEventFilter(this);
}

// The form is used here, so it must outlive this object.
SlideshowWindow::~SlideshowWindow() { form_.removeEventFilter(this); }

// ---- Commands

bool SlideshowWindow::mayStartRun() const { return !form_.locked() && runs_ == 0; }

bool SlideshowWindow::refuseRun() const {
    if (mayStartRun()) {
        return false;
    }
    ui::interaction().beep();
    return true;
}

void SlideshowWindow::startslideClick() {
    if (refuseRun()) {
        return;
    }
    shows_.startslideClick(fileBytes(form_.slideverz->text()));
}

void SlideshowWindow::Scriptausfhren1Click() {
    if (refuseRun()) {
        return;
    }
    runner_.Scriptausfhren1Click();
}

void SlideshowWindow::startslideFlyOver() {
    // While locked the button stays as the lock set it.
    if (form_.locked()) {
        return;
    }
    form_.button("startslide").setEnabled(!form_.slideverz->text().isEmpty());
}

void SlideshowWindow::Slideshow1Click() {
    // The same rule as for the startslide button: without a folder text there is nothing to show.
    form_.action("ausVerzeichnis1").setEnabled(!form_.slideverz->text().isEmpty());
}

// Not gated by refuseRun, since opening the editor starts no run.
void SlideshowWindow::Script1Click() { ui::interaction().exec(form_.dialog<Ttextneu>()); }

// ---- Drops

std::vector<std::string> SlideshowWindow::droppedFiles(const QMimeData& data) {
    // An empty result makes dragEvent refuse the drop.
    if (!data.hasFormat(QString::fromLatin1(kUriList))) {
        return {};
    }
    return localFilesFromUriList(data.data(QString::fromLatin1(kUriList)).toStdString());
}

// Serves enter, move and drop alike: Qt derives the enter and move events from QDropEvent, so the
// cast holds for the three types eventFilter passes on. The names are read anew each time, so the
// answer follows the present state, for instance when a run starts during the drag.
bool SlideshowWindow::dragEvent(QEvent* event) {
    auto* drag = static_cast<QDropEvent*>(event);
    std::vector<std::string> names =
        drag->mimeData() != nullptr ? droppedFiles(*drag->mimeData()) : std::vector<std::string>{};
    if (!mayStartRun() || names.empty()) {
        drag->ignore();
        // True although refused: the event is used up, and the form's own drop handling does not
        // see it.
        return true;
    }
    drag->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        // Started once the drop has finished, so that the file manager is
        // not kept waiting while the show runs.
        QTimer::singleShot(0, this, [this, names = std::move(names)] {
            // Asked again, because a command may have started between the drop and this call.
            if (mayStartRun()) {
                DVDropFile(names);
            }
        });
    }
    return true;
}

bool SlideshowWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == &form_ &&
        (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        return dragEvent(event);
    }
    return QObject::eventFilter(watched, event);
}

// ---- Pictures

void SlideshowWindow::zeige_Datei(const std::string& name, bool keepEffect) {
    open_.openQuietly(name, keepEffect ? shell::OpenRoads::Effect::Keep
                                       : shell::OpenRoads::Effect::FromSettings);
}

void SlideshowWindow::spiele_Datei(const std::string& name) {
    open_.openForUser(name, shell::OpenRoads::Lock::No);
}

void SlideshowWindow::leere_Anzeige() {
    // Must come before the Scope below: it asks whether other work on the picture runs, and the
    // Scope then marks this clearing as work until the function returns.
    if (form_.work().refuse()) {
        return;
    }
    const shell::PictureWork::Scope scope(form_.work());
    form_.leere_Anzeige();
}

int SlideshowWindow::effect() const { return form_.Image->Effect(); }

void SlideshowWindow::setEffect(int effect) { form_.Image->setEffect(effect); }

// ---- Time and the stop request

void SlideshowWindow::waitForEvents(std::int64_t untilMs) {
    // Handles what is already queued first, so that a key typed before the wait counts in the test
    // below.
    QCoreApplication::processEvents();
    if (stopRequested() || clock_->nowMs() >= untilMs) {
        return;
    }
    // QTimer takes an int of milliseconds. A wait of 3,000,000 seconds is 3,000,000,000 ms and is
    // cut to 2,147,483,647; the call then returns before untilMs. A negative rest becomes 0.
    const std::int64_t sleep =
        std::clamp<std::int64_t>(clock_->sleepMs(untilMs), 0, std::numeric_limits<int>::max());
    // sleepMs runs code of a replaceable clock (setClock), after which the first answer need not
    // hold any more.
    if (stopRequested() || clock_->nowMs() >= untilMs) {
        return;
    }
    // Sleeps on the event loop until the time is up, or until an event that
    // came meanwhile (a typed key) has made the stop request: the loop looks
    // each time it has handled what came and is about to sleep again.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent, some 500 ms in a wait of 10
    // seconds.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is the context object, so the connection ends with it and the lambda never uses a
    // loop that is gone.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
            [this, &loop, untilMs] {
                if (stopRequested() || clock_->nowMs() >= untilMs) {
                    loop.quit();
                }
            });
    waits_.push_back(&loop);
    timer.start(static_cast<int>(sleep));
    loop.exec();
    // Must happen before the loop goes out of scope, or the close hook would call quit on a dead
    // object. It is searched for by address, so the order of the list does not matter.
    waits_.erase(std::find(waits_.begin(), waits_.end(), &loop));
}

// clearStopRequest resets only the key, so after the window has closed the stop request stays on
// for every later wait.
bool SlideshowWindow::stopRequested() const { return form_.abbruchTaste != 0 || closing_; }

void SlideshowWindow::clearStopRequest() { form_.abbruchTaste = 0; }

// ---- The window

void SlideshowWindow::setDocksVisible(bool visible) {
    form_.hauptdock->setVisible(visible);
    form_.funktionbar->setVisible(visible);
}

// isHidden asks for the bar's own state; isVisible would also be false while the main window
// itself is not shown.
bool SlideshowWindow::docksHidden() const { return form_.hauptdock->isHidden(); }

void SlideshowWindow::sperre_alles() {
    // Must stay paired with the decrement in gib_frei: a run left over in the count would keep
    // mayStartRun false.
    ++runs_;
    form_.sperre_alles();
}

void SlideshowWindow::gib_frei() {
    --runs_;
    form_.gib_frei();
}

void SlideshowWindow::setStatusbar(std::string_view text) {
    // The length is passed along because a string_view need not end with a NUL.
    form_.Statusbar->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void SlideshowWindow::messageBox(std::string_view text) {
    ui::interaction().message(&form_,
                              QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<std::filesystem::path> SlideshowWindow::holeskripte() {
    ui::FileRequest request;
    request.title = QStringLiteral("Skriptdateien laden");
    request.filter = QStringLiteral("Skripte|*.sct");
    request.defaultSuffix = QStringLiteral("sct");
    const QString chosen = ui::interaction().openFileName(&form_, request);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(fileBytes(chosen));
}

// ---- Files and settings

std::string SlideshowWindow::importExtensions() const {
    const char* list = pictfilter::IPGETIMPORTEXTENSIONS(open_.importFlags() |
                                                         shell::OpenRoads::kExtensionListFlags);
    // A std::string must not be built from a null pointer, so no list becomes an empty one.
    return list != nullptr ? list : "";
}

std::filesystem::path SlideshowWindow::programFolder() const {
    // The root folder is kept without its "/".
    const std::string& folder = form_.programmOrdner();
    // An empty path would make "test.sct" relative to the current directory instead of
    // "/test.sct".
    return folder.empty() ? std::filesystem::path("/") : std::filesystem::path(folder);
}

bool SlideshowWindow::setting(ShowSetting which) const {
    const IniFile& ini = form_.iniDatei();
    switch (which) {
    case ShowSetting::Sortieren:
        return settings::read(ini, settings::kSlideshowSortieren);
    case ShowSetting::Dockbar:
        return settings::read(ini, settings::kSlideshowDockbar);
    case ShowSetting::ImmerSkript:
        return settings::read(ini, settings::kSlideshowImmerSkript);
    case ShowSetting::Loeschen:
        return settings::read(ini, settings::kSlideshowLoeschen);
    case ShowSetting::Pfad:
        return settings::read(ini, settings::kSkriptPfad);
    }
    // Reached only by a value outside the enumeration. The switch has no default, so that
    // compilers can warn when a new setting lacks its case.
    return true;
}

std::int32_t SlideshowWindow::warten() const {
    return settings::read(form_.iniDatei(), settings::kSlideshowWarten);
}

int SlideshowWindow::compareNames(std::string_view a, std::string_view b) const {
    // The bytes are read as UTF-8; malformed ones become replacement characters, so two different
    // names can compare as 0.
    return collator_.compare(QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                             QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())));
}

} // namespace bildax::slideshow
