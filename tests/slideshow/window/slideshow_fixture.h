// A main window with the open roads, the slide shows and the script editor
// attached and shown, on a clock of the test's own; picture files in a
// folder apart from the program folder.
#pragma once

#include "platform/dock/dock_bar.h"
#include "shell/open/open_fixture.h"
#include "slideshow/script_file.h"
#include "slideshow/window/slideshow_window.h"
#include "slideshow/window/ttextneu.h"
#include "slideshow/window/wait_clock.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <functional>

namespace bildax::slideshow {

// A clock that moves only when a wait would sleep: by default at once to the
// end of the wait; onSleep may do something else (type a key, move it part
// of the way) and return the real milliseconds the wait may sleep.
class ManualClock : public WaitClock {
public:
    std::int64_t nowMs() const override { return now; }
    std::int64_t sleepMs(std::int64_t untilMs) override {
        ++sleeps;
        if (onSleep) {
            return onSleep(untilMs);
        }
        now = untilMs;
        return 0;
    }

    std::int64_t now = 0;
    int sleeps = 0;
    std::function<std::int64_t(std::int64_t untilMs)> onSleep;
};

class SlideshowWindowTest : public shell::OpenRoadsTest {
protected:
    bildax::test::TempDir pictures{"bildax-bilder"};
    ManualClock clock;

    shell::TSDIAppForm& createAll() {
        createParts();
        form->attach<SlideshowWindow>(open()).setClock(&clock);
        form->addForm("Ttextneu", std::make_unique<Ttextneu>(*form));
        form->show();
        return *form;
    }
    SlideshowWindow& slides() const { return *form->part<SlideshowWindow>(); }
    Ttextneu& editor() const { return form->dialog<Ttextneu>(); }

    // A 4 x 3 picture file in the pictures folder; its full name.
    std::string picture(std::string_view name, int type = pictfilter::kTypeBmp) const {
        const std::string full = pictures.file(name);
        shell::writePicture(full, type, 4, 3);
        return full;
    }
    std::string testSct() const { return file("test.sct"); }
    std::vector<std::string> recorded() const {
        return splitScriptLines(bildax::test::readFile(testSct()));
    }
    bool unlocked() const { return form->button("OpenBtn").isEnabled(); }
    bool docksShown() const {
        return !form->hauptdock->isHidden() && !form->funktionbar->isHidden();
    }

    // A character typed on the main window, arriving as the next event.
    void postKey(char c = 'x') const {
        QCoreApplication::postEvent(form.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_X,
                                                              Qt::NoModifier, QString(QChar(c))));
    }
    // A script file of these lines in the pictures folder.
    std::string script(const std::vector<std::string>& lines, std::string_view name = "s.sct") {
        const std::string full = pictures.file(name);
        bildax::test::writeFile(full, joinScriptLines(lines));
        return full;
    }
};

} // namespace bildax::slideshow
