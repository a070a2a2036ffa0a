// The main window's side of the slide shows and the script runner: their
// host (the open roads and the display as work on the picture, the picture
// control's effect, the wait on the event loop, the dock bars, the work lock,
// the status panel, messages, the script chooser and the settings) and the
// commands of the "&Slideshow" menu and the tool bar: startslideClick,
// startslideFlyOver, Slideshow1Click, Scriptausfhren1Click, Script1Click, and
// the files dropped on the main window (DVDropFile).
//
// A show or script holds no work on the picture while it waits: each picture
// it opens or clears is its own piece of work, refused with a beep while
// other work on the picture runs. A show or script is not started inside
// other work: while the window is locked (a long command runs) or a show or
// script runs (whose lock a command run meanwhile may have released, since
// the lock is not counted), the start commands are refused with a beep,
// drops are refused, and the hover over "startslide" changes nothing.
#pragma once

#include "slideshow/script_runner.h"
#include "slideshow/slide_shows.h"
#include "slideshow/slideshow_host.h"
#include "slideshow/window/wait_clock.h"

#include <QCollator>
#include <QObject>

#include <vector>

class QEventLoop;
class QMimeData;

namespace bildax::shell {
class OpenRoads;
class TSDIAppForm;
} // namespace bildax::shell

namespace bildax::slideshow {

class SlideshowWindow : public QObject, public SlideshowHost {
    Q_OBJECT
public:
    SlideshowWindow(shell::TSDIAppForm& form, shell::OpenRoads& open);
    ~SlideshowWindow() override;
    SlideshowWindow(const SlideshowWindow&) = delete;
    SlideshowWindow& operator=(const SlideshowWindow&) = delete;

    // ---- Commands
    void startslideClick();
    void startslideFlyOver();
    void Slideshow1Click();
    void Scriptausfhren1Click();
    void Script1Click();
    void DVDropFile(const std::vector<std::string>& names) { shows_.DVDropFile(names); }

    SlideShows& shows() { return shows_; }
    ScriptRunner& runner() { return runner_; }

    // The clock of the waits (not owned; nullptr: the steady clock).
    void setClock(WaitClock* clock) { clock_ = clock != nullptr ? clock : &steady_; }

    // The local files a drop of this data names (text/uri-list).
    static std::vector<std::string> droppedFiles(const QMimeData& data);

    // ---- SlideshowHost
    void zeige_Datei(const std::string& name, bool keepEffect) override;
    void spiele_Datei(const std::string& name) override;
    void leere_Anzeige() override;
    int effect() const override;
    void setEffect(int effect) override;
    std::int64_t nowMs() const override { return clock_->nowMs(); }
    void waitForEvents(std::int64_t untilMs) override;
    bool stopRequested() const override;
    void clearStopRequest() override;
    void setDocksVisible(bool visible) override;
    bool docksHidden() const override;
    void sperre_alles() override;
    void gib_frei() override;
    void setStatusbar(std::string_view text) override;
    void messageBox(std::string_view text) override;
    std::optional<std::filesystem::path> holeskripte() override;
    std::string importExtensions() const override;
    std::filesystem::path programFolder() const override;
    bool setting(ShowSetting which) const override;
    std::int32_t warten() const override;
    int compareNames(std::string_view a, std::string_view b) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Neither the window is locked nor a show or script runs.
    bool mayStartRun() const;
    // For a start command: true (after a beep) when it must not start.
    bool refuseRun() const;
    bool dragEvent(QEvent* event);

    shell::TSDIAppForm& form_;
    shell::OpenRoads& open_;
    SlideShows shows_;
    ScriptRunner runner_;
    SteadyClock steady_;
    WaitClock* clock_ = &steady_;
    QCollator collator_;
    // The event loops of the waits now running, innermost last.
    std::vector<QEventLoop*> waits_;
    // The main window has closed: every wait and run ends.
    bool closing_ = false;
    // Shows and scripts now running: each holds the work lock (RunLock) from
    // its start to its end, so these are the lock pairs asked through this
    // host.
    int runs_ = 0;
};

} // namespace bildax::slideshow
