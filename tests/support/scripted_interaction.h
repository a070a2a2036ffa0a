// Test double of the interaction interface: records every call and answers
// from scripts. A dialog is answered by running its script against the shown
// dialog (fill fields, click buttons, accept); a dialog still open after its
// script counts as closed with the close box. Calls that nothing was scripted
// for fail the running test.
//
// By default every answer is given at once, without an event loop. In nested
// mode (runNestedLoops()) each box, chooser, printer dialog and dialog stays
// shown in a real event loop of its own, as in the running program, until the
// test answers it with answerShown(); events the test posts meanwhile (a D-Bus
// execute, a hover, a click, a close) are dispatched inside that loop.
#pragma once

#include "platform/ui/interaction.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace bildax::test {

class ScriptedInteraction : public ui::Interaction {
public:
    // Called inside the nested loop of each box as it is shown, with what it
    // shows ("message: <text>", "question: <text>", "file: <title>",
    // "folder: <title>", "printer: setup|print", "dialog: <name>").
    using ShownHook = std::function<void(const QString& shown)>;

    using DialogScript = std::function<void(QDialog&)>;
    // Answers a printer dialog: may set the printer up (a PDF file, say) and
    // returns whether the user confirmed.
    using PrinterScript = std::function<bool(QPrinter&)>;

    struct HelpRequest {
        QString file;
        ui::HelpCommand command;
        int context;
    };

    // Installs itself for its lifetime and puts back what was there before.
    ScriptedInteraction();
    ~ScriptedInteraction() override;
    ScriptedInteraction(const ScriptedInteraction&) = delete;
    ScriptedInteraction& operator=(const ScriptedInteraction&) = delete;

    // Every call fails the running test, messages and beeps included: for a
    // test that expects no interaction at all.
    void refuseAll() { refuseAll_ = true; }

    // Nested mode (see above). A box that is not answered within
    // kNestedLoopLimitMs fails the running test and is answered then.
    static constexpr int kNestedLoopLimitMs = 30000;
    void runNestedLoops() { nested_ = true; }
    // Runs inside every box's loop as it starts; the hook posts the events
    // that arrive meanwhile and may answer the box.
    void whileShown(ShownHook hook) { whileShown_ = std::move(hook); }
    // Answers the innermost shown box with its scripted answer (for a dialog:
    // as closed with the close box, unless its script closed it). Called from
    // an event dispatched inside its loop; nothing when nothing is shown.
    void answerShown();
    // What is shown now, innermost last, and the most shown at once so far.
    const QStringList& shownNow() const { return shown_; }
    int mostShownAtOnce() const { return mostShown_; }

    // Answers, used in the order given.
    void answerQuestion(ui::Answer answer) { answers_.push_back(answer); }
    void answerFile(const QString& name) { files_.push_back(name); }
    void answerFolder(const QString& name) { folders_.push_back(name); }
    void answerPrinterSetup(PrinterScript script) { printerSetups_.push_back(std::move(script)); }
    void answerPrintDialog(PrinterScript script) { printDialogs_.push_back(std::move(script)); }
    // Script for every showing of the dialog whose class (without namespace)
    // or object name is `dialog`.
    void onDialog(const QString& dialog, DialogScript script) {
        scripts_[dialog] = std::move(script);
    }

    // What happened.
    const QStringList& messages() const { return messages_; }
    const QStringList& questions() const { return questions_; }
    // The icon of each message and question, in the same order.
    const std::vector<ui::Icon>& messageIcons() const { return messageIcons_; }
    const std::vector<ui::Icon>& questionIcons() const { return questionIcons_; }
    const std::vector<ui::FileRequest>& fileRequests() const { return fileRequests_; }
    const std::vector<HelpRequest>& helpRequests() const { return helpRequests_; }
    const QStringList& dialogsShown() const { return dialogs_; }
    int beeps() const { return beeps_; }
    // Printer dialogs shown: "setup" or "print", in order.
    const QStringList& printerDialogs() const { return printerDialogsShown_; }

    void message(QWidget* parent, const QString& text, ui::Icon icon) override;
    ui::Answer question(QWidget* parent, const QString& text, ui::QuestionButtons buttons,
                        ui::Icon icon) override;
    QString openFileName(QWidget* parent, const ui::FileRequest& request) override;
    QString saveFileName(QWidget* parent, const ui::FileRequest& request) override;
    QString folderName(QWidget* parent, const QString& title, const QString& startFolder) override;
    void beep() override;
    void help(QWidget* parent, const QString& helpFile, ui::HelpCommand command,
              int context) override;
    bool printerSetup(QWidget* parent, QPrinter& printer) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    int exec(QDialog& dialog) override;

private:
    class NestedLoop;
    // In nested mode: runs a loop for what is shown until it is answered
    // (or, for a dialog, closed). Nothing otherwise.
    void showNested(const QString& shown, QDialog* dialog = nullptr);
    bool nextPrinter(std::deque<PrinterScript>& scripts, const char* what, QPrinter& printer);
    QString nextFile(const ui::FileRequest& request);
    void refuse(const char* what, const QString& text) const;

    ui::Interaction* previous_;
    std::deque<ui::Answer> answers_;
    std::deque<QString> files_;
    std::deque<QString> folders_;
    std::deque<PrinterScript> printerSetups_;
    std::deque<PrinterScript> printDialogs_;
    QStringList printerDialogsShown_;
    std::map<QString, DialogScript> scripts_;
    QStringList messages_;
    QStringList questions_;
    std::vector<ui::Icon> messageIcons_;
    std::vector<ui::Icon> questionIcons_;
    std::vector<ui::FileRequest> fileRequests_;
    std::vector<HelpRequest> helpRequests_;
    QStringList dialogs_;
    int beeps_ = 0;
    bool refuseAll_ = false;
    bool nested_ = false;
    ShownHook whileShown_;
    QStringList shown_;
    std::vector<NestedLoop*> loops_;
    int mostShown_ = 0;
};

// Name under which a dialog is scripted: its class name without namespace.
QString dialogName(const QDialog& dialog);

} // namespace bildax::test
