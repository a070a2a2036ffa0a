#include "shell/program.h"

#include "platform/fximage/fx_image.h"
#include "platform/ui/interaction.h"
#include "shell/splash.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <exception>

namespace bildax::shell {

namespace {

// How often the windows left for later look again whether the picture's
// transition or the work on it has ended.
constexpr int kWhileBusyMs = 50;

} // namespace

// Makes the windows left for later once the main window has been painted for
// the first time: one at each pass of the message loop, so that the user's
// input goes on between them. A window can take several milliseconds to
// make, longer than a frame of a transition: while the picture control plays
// one (the first picture's), and while work on the picture lets events run
// (an open's progress, a box), they wait for its end. The first paint
// happens while the window's first expose is handled.
class Program::LateForms : public QObject {
public:
    explicit LateForms(TSDIAppForm& form) : form_(form) {
        next_.setInterval(0);
        connect(&next_, &QTimer::timeout, this, &LateForms::makeNext);
        qApp->installEventFilter(this);
    }
    ~LateForms() override { qApp->removeEventFilter(this); }
    LateForms(const LateForms&) = delete;
    LateForms& operator=(const LateForms&) = delete;

    bool failed() const { return failed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched != nullptr &&
            watched == form_.windowHandle()) {
            qApp->removeEventFilter(this);
            next_.start();
        }
        return false;
    }

private:
    void makeNext() {
        if (form_.Image->isAnimating() || form_.work().running()) {
            next_.setInterval(kWhileBusyMs);
            return;
        }
        next_.setInterval(0);
        try {
            if (!form_.makeNextLateForm()) {
                next_.stop();
            }
        } catch (const std::exception& e) {
            // As at start: the failure is reported and ends the program.
            next_.stop();
            failed_ = true;
            ui::interaction().message(nullptr, QString::fromLocal8Bit(e.what()));
            form_.close();
        }
    }

    TSDIAppForm& form_;
    QTimer next_;
    bool failed_ = false;
};

Program::Program(StartValues values, StartTable table)
    : values_(std::move(values)), table_(std::move(table)) {
    values_.programmOrdner = ohneSchraegstrich(values_.programmOrdner);
}

Program::~Program() {
    // The windows use the settings object to the end: it goes last.
    lateForms_.reset();
    mainWindow_.reset();
    splash_.reset();
    iniDatei_.reset();
    if (table_.releaseLibraries) {
        table_.releaseLibraries();
    }
}

bool Program::start() {
    if (table_.bindLibraries) {
        table_.bindLibraries(values_.programmOrdner);
    }
    iniDatei_ = std::make_unique<IniFile>(iniPfadFuer(values_.programmOrdner));
    if (table_.settingsReady) {
        table_.settingsReady(*iniDatei_, values_);
    }

    splash_ = std::make_unique<TIntro>();
    splash_->present();
    splash_->setProgress(0);
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kBanner));

    try {
        createWindows();
    } catch (const std::exception& e) {
        splash_.reset();
        mainWindow_.reset();
        ui::interaction().message(nullptr, QString::fromLocal8Bit(e.what()));
        return false;
    }
    splash_.reset();
    // Without a window manager (a bare X server) maximising does nothing, so
    // the window is given the screen's free area first.
    if (const QScreen* screen = mainWindow_->screen()) {
        mainWindow_->setGeometry(screen->availableGeometry());
    }
    // Watching from before the showing: the first showing lets messages run
    // when it opens the file of the command line.
    lateForms_ = std::make_unique<LateForms>(*mainWindow_);
    mainWindow_->showMaximized();
    return true;
}

void Program::createWindows() {
    mainWindow_ = std::make_unique<TSDIAppForm>(*iniDatei_, values_);
    if (table_.attachParts) {
        table_.attachParts(*mainWindow_);
    }
    for (const FormGroup& group : table_.forms) {
        for (const FormEntry& entry : group.forms) {
            if (!entry.create) {
                continue;
            }
            if (entry.lateType) {
                mainWindow_->addLateForm(entry.className, *entry.lateType, entry.create);
            } else {
                mainWindow_->addForm(entry.className, entry.create(*mainWindow_));
            }
        }
        splash_->setProgress(group.gauge);
    }
}

int Program::run() {
    if (mainWindow_ != nullptr && mainWindow_->isVisible()) {
        QApplication::exec();
    }
    return lateForms_ != nullptr && lateForms_->failed() ? 1 : 0;
}

} // namespace bildax::shell
