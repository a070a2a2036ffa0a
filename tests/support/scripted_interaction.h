// Test double of the interaction interface: records every call and answers
// from scripts, without an event loop. A dialog is answered by running its
// script against the shown dialog (fill fields, click buttons, accept); a
// dialog still open after its script counts as closed with the close box.
// Calls that nothing was scripted for fail the running test.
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
    const std::vector<ui::FileRequest>& fileRequests() const { return fileRequests_; }
    const std::vector<HelpRequest>& helpRequests() const { return helpRequests_; }
    const QStringList& dialogsShown() const { return dialogs_; }
    int beeps() const { return beeps_; }
    // Printer dialogs shown: "setup" or "print", in order.
    const QStringList& printerDialogs() const { return printerDialogsShown_; }

    void message(QWidget* parent, const QString& text) override;
    ui::Answer question(QWidget* parent, const QString& text, ui::QuestionButtons buttons) override;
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
    std::vector<ui::FileRequest> fileRequests_;
    std::vector<HelpRequest> helpRequests_;
    QStringList dialogs_;
    int beeps_ = 0;
    bool refuseAll_ = false;
};

// Name under which a dialog is scripted: its class name without namespace.
QString dialogName(const QDialog& dialog);

} // namespace bildax::test
