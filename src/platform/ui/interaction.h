// The one road for every modal interaction with the user: message boxes,
// questions, file and folder choosers, the beep, help requests, the printer
// dialogs and the showing of our own modal dialogs. The program calls interaction(); tests
// install a scripted replacement with setInteraction(), which answers at once
// or, for tests of what arrives meanwhile, inside a real nested event loop.
#pragma once

#include <QString>

class QDialog;
class QPrinter;
class QWidget;

namespace bildax::ui {

enum class Answer { Ja, Nein, Abbrechen };

enum class QuestionButtons {
    JaNein,          // "Ja", "Nein"
    JaNeinAbbrechen, // "Ja", "Nein", "Abbrechen"
};

// What a file chooser is asked. The filter is written as pairs of
// description and patterns separated by "|" ("Bilder|*.jpg;*.bmp|Alle|*.*|");
// see qtFileFilter().
struct FileRequest {
    QString title;
    QString folder;   // start folder; empty: the chooser's own choice
    QString fileName; // preset name
    QString filter;
    QString defaultSuffix;     // added to a typed name without one ("jpg")
    bool askOverwrite = false; // save chooser: ask before replacing a file
};

// The icon a message box or question shows.
enum class Icon { None, Information, Warning, Error, Question };

enum class HelpCommand { Context = 1, Index = 3 };

// The help file every dialog of the program opens.
inline constexpr const char* kHelpFile = "pikt12v.hlp";

class Interaction {
public:
    virtual ~Interaction() = default;

    // A message box with the text, the icon and one "OK" button.
    virtual void message(QWidget* parent, const QString& text, Icon icon = Icon::None) = 0;
    // A question; Abbrechen also stands for closing the box otherwise.
    virtual Answer question(QWidget* parent, const QString& text,
                            QuestionButtons buttons = QuestionButtons::JaNein,
                            Icon icon = Icon::Question) = 0;
    // Full name of the chosen file; empty when cancelled.
    virtual QString openFileName(QWidget* parent, const FileRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileRequest& request) = 0;
    // Chosen folder; empty when cancelled.
    virtual QString folderName(QWidget* parent, const QString& title,
                               const QString& startFolder) = 0;
    // The default beep.
    virtual void beep() = 0;
    // Opens the help file at a context number or at its index. Does not wait.
    virtual void help(QWidget* parent, const QString& helpFile, HelpCommand command,
                      int context) = 0;
    // The printer set-up dialog on `printer` (printer, paper, orientation);
    // true when confirmed. The printer keeps what was chosen.
    virtual bool printerSetup(QWidget* parent, QPrinter& printer) = 0;
    // The print dialog before a print job (printer, pages, copies); true
    // when the job is to be printed.
    virtual bool printDialog(QWidget* parent, QPrinter& printer) = 0;
    // Shows one of our own dialogs modally; returns its result code
    // (QDialog::Accepted, QDialog::Rejected or what the dialog set with done()).
    virtual int exec(QDialog& dialog) = 0;
};

// The program's current printer: what the printer set-up chose last. Prints
// without a dialog go to it.
QPrinter& currentPrinter();

// The interaction in use: the one set last, else the Qt one.
Interaction& interaction();
// Installs a replacement (not owned); nullptr returns to the Qt one.
void setInteraction(Interaction* replacement);

// Converts a "|"-separated filter into Qt's form:
// "Bilder|*.jpg;*.bmp|Alle|*.*|" gives "Bilder (*.jpg *.bmp);;Alle (*.*)".
QString qtFileFilter(const QString& pairs);

} // namespace bildax::ui
