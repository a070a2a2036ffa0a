/*
 * Builds the application in a fixed order and takes it down in the reverse sense. start() binds
 * libraries, creates the settings object, shows the splash window and lets createWindows() fill
 * the main window while the gauge advances; run() then holds the message loop. The StartTable
 * callbacks are optional, and empty ones are skipped.
 */
#include "shell/program.h"

#include "platform/ui/interaction.h"
#include "shell/splash.h"

#include <QApplication>
#include <QScreen>

#include <exception>

namespace bildax::shell {

Program::Program(StartValues values, StartTable table)
    : values_(std::move(values)), table_(std::move(table)) {
    values_.programmOrdner = ohneSchraegstrich(values_.programmOrdner);
}

Program::~Program() {
    // The windows use the settings object to the end: it goes last.
    mainWindow_.reset();
    splash_.reset();
    iniDatei_.reset();
    // Members are destroyed only after this body, so without the explicit resets above the
    // libraries would be released while windows and settings still existed.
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
        // Both windows go before the message appears, which therefore has no parent. The settings
        // object stays until the destructor.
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
    mainWindow_->showMaximized();
    return true;
}

void Program::createWindows() {
    // Stored in the member at once, so that start() can discard it if a later step throws.
    mainWindow_ = std::make_unique<TSDIAppForm>(*iniDatei_, values_);
    if (table_.attachParts) {
        table_.attachParts(*mainWindow_);
    }
    for (const FormGroup& group : table_.forms) {
        for (const FormEntry& entry : group.forms) {
            if (entry.create) {
                mainWindow_->addForm(entry.className, entry.create(*mainWindow_));
            }
        }
        // Advances even when entries of the group had no factory. splash_ must exist here, which
        // start() ensures.
        splash_->setProgress(group.gauge);
    }
}

int Program::run() {
    // Without a visible main window the loop is not entered, since no closing window would be
    // there to end it.
    if (mainWindow_ != nullptr && mainWindow_->isVisible()) {
        QApplication::exec();
    }
    return 0;
}

} // namespace bildax::shell
