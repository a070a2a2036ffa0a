/*
 * Stands in for the user while tests run: each message, question, chooser, printer dialog or
 * dialog is recorded where a list exists for it, then answered from what the test queued. Where an
 * answer is needed, control first passes through showNested(), which returns at once by default
 * and in nested mode blocks in a local event loop. The queues are read only after that wait, so an
 * answer added while the box is shown still counts. With nothing queued, the running test fails
 * and the caller gets a cancelling value, so the program under test goes on. The doubles form a
 * chain through a file-wide pointer and must be destroyed in reverse order of construction.
 */
#include "support/scripted_interaction.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace bildax::test {

namespace {
// The interaction in use, so a new double knows what to put back.
ui::Interaction* installed = nullptr;
} // namespace

// Cuts after the last "::", so "a::b::PageDialog" gives "PageDialog"; a name without colons is
// returned whole. The name comes from the meta-object, so a class without Q_OBJECT reports its
// nearest base that has it.
QString dialogName(const QDialog& dialog) {
    QString name = QString::fromLatin1(dialog.metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

ScriptedInteraction::ScriptedInteraction() : previous_(installed) {
    installed = this;
    ui::setInteraction(this);
}

ScriptedInteraction::~ScriptedInteraction() {
    installed = previous_;
    ui::setInteraction(previous_);
}

// Only reports the failure: the caller carries on and records the call as usual.
void ScriptedInteraction::refuse(const char* what, const QString& text) const {
    if (refuseAll_) {
        ADD_FAILURE() << "unexpected " << what << ": " << text.toStdString();
    }
}

// One shown box's event loop, ended by answerShown(), by its dialog's end or
// by the time limit.
class ScriptedInteraction::NestedLoop {
public:
    QEventLoop loop;
};

void ScriptedInteraction::showNested(const QString& shown, QDialog* dialog) {
    if (!nested_) {
        return;
    }
    // Lives on this stack frame while loops_ holds its address, so it must be taken out of the
    // list before the function returns.
    NestedLoop nested;
    shown_ << shown;
    loops_.push_back(&nested);
    // A question raised over an open dialog makes two entries, so the peak becomes 2 and stays
    // there after both are answered.
    mostShown_ = std::max(mostShown_, static_cast<int>(shown_.size()));
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] {
        ADD_FAILURE() << "nothing answered " << shown.toStdString() << " within "
                      << kNestedLoopLimitMs << " ms";
        nested.loop.quit();
    });
    limit.start(kNestedLoopLimitMs);
    QMetaObject::Connection finished;
    if (dialog != nullptr) {
        finished = QObject::connect(dialog, &QDialog::finished, &nested.loop, &QEventLoop::quit);
    }
    if (whileShown_) {
        // Inside the loop, as the first thing it dispatches.
        QTimer::singleShot(0, &nested.loop, [this, shown] {
            // Checked again because the hook may have been replaced by an empty one since the
            // timer was set.
            if (whileShown_) {
                whileShown_(shown);
            }
        });
    }
    nested.loop.exec();
    QObject::disconnect(finished);
    // Removed only once exec() has returned, so a second answerShown() before that quits this same
    // loop again and leaves the outer box waiting.
    loops_.erase(std::find(loops_.begin(), loops_.end(), &nested));
    // Equal texts can be shown at once; the last one belongs to the innermost box.
    shown_.removeAt(shown_.lastIndexOf(shown));
}

void ScriptedInteraction::answerShown() {
    if (loops_.empty()) {
        return;
    }
    loops_.back()->loop.quit();
}

void ScriptedInteraction::message(QWidget*, const QString& text, ui::Icon icon) {
    refuse("message", text);
    messages_ << text;
    messageIcons_.push_back(icon);
    showNested(QStringLiteral("message: ") + text);
}

void ScriptedInteraction::beep() {
    refuse("beep", QString());
    ++beeps_;
}

ui::Answer ScriptedInteraction::question(QWidget*, const QString& text, ui::QuestionButtons,
                                         ui::Icon icon) {
    questions_ << text;
    questionIcons_.push_back(icon);
    showNested(QStringLiteral("question: ") + text);
    if (answers_.empty() || refuseAll_) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return ui::Answer::Abbrechen;
    }
    const ui::Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

QString ScriptedInteraction::nextFile(const ui::FileRequest& request) {
    fileRequests_.push_back(request);
    showNested(QStringLiteral("file: ") + request.title);
    if (files_.empty() || refuseAll_) {
        ADD_FAILURE() << "unscripted file chooser: " << request.title.toStdString();
        return {};
    }
    QString f = files_.front();
    files_.pop_front();
    return f;
}

QString ScriptedInteraction::openFileName(QWidget*, const ui::FileRequest& request) {
    return nextFile(request);
}

QString ScriptedInteraction::saveFileName(QWidget*, const ui::FileRequest& request) {
    return nextFile(request);
}

QString ScriptedInteraction::folderName(QWidget*, const QString& title, const QString&) {
    showNested(QStringLiteral("folder: ") + title);
    if (folders_.empty() || refuseAll_) {
        ADD_FAILURE() << "unscripted folder chooser: " << title.toStdString();
        return {};
    }
    QString f = folders_.front();
    folders_.pop_front();
    return f;
}

void ScriptedInteraction::help(QWidget*, const QString& helpFile, ui::HelpCommand command,
                               int context) {
    refuse("help request", helpFile);
    helpRequests_.push_back({helpFile, command, context});
}

bool ScriptedInteraction::nextPrinter(std::deque<PrinterScript>& scripts, const char* what,
                                      QPrinter& printer) {
    printerDialogsShown_ << QString::fromLatin1(what);
    showNested(QStringLiteral("printer: ") + QString::fromLatin1(what));
    if (scripts.empty() || refuseAll_) {
        ADD_FAILURE() << "unscripted printer dialog: " << what;
        return false;
    }
    // Taken off the queue before it runs, so the script may itself queue further ones.
    const PrinterScript script = std::move(scripts.front());
    scripts.pop_front();
    return script(printer);
}

bool ScriptedInteraction::printerSetup(QWidget*, QPrinter& printer) {
    return nextPrinter(printerSetups_, "setup", printer);
}

bool ScriptedInteraction::printDialog(QWidget*, QPrinter& printer) {
    return nextPrinter(printDialogs_, "print", printer);
}

int ScriptedInteraction::exec(QDialog& dialog) {
    const QString name = dialogName(dialog);
    dialogs_ << name;
    auto script = scripts_.find(name);
    // The class name wins over the object name when both have a script.
    if (script == scripts_.end()) {
        script = scripts_.find(dialog.objectName());
    }
    if (script == scripts_.end() || refuseAll_) {
        ADD_FAILURE() << "unscripted dialog: " << name.toStdString();
        return QDialog::Rejected;
    }
    // Shown as exec() would show it, so its show and close handlers run.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // The script stays in the map and runs at each showing. One that closes the dialog skips the
    // nested loop below.
    script->second(dialog);
    if (dialog.isVisible()) {
        showNested(QStringLiteral("dialog: ") + name, &dialog);
    }
    if (dialog.isVisible()) {
        dialog.close();
    }
    return dialog.result();
}

} // namespace bildax::test
