// The help window: shows a page of a help book, or the German note that the
// page or the book is missing, with a way back to the book's contents. One
// window per book, reused for every later request; showing it never waits.
#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace bildax::help {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpFile);

    const QString& helpFile() const { return helpFile_; }
    void showIndex();
    void showContext(int context);

    QTextBrowser* seite = nullptr;  // the page
    QPushButton* inhalt = nullptr;  // "&Inhalt": the book's contents
    QPushButton* zurueck = nullptr; // "&Zurück": the page before
    QPushButton* schliessen = nullptr;

private:
    void showPage(const std::string& file, const std::string& missing);
    void updateTitle();

    QString helpFile_;
};

// Opens the help window of the book at its contents or at a context number,
// brings it to the front and returns at once. parent only places a window
// shown for the first time. Asked for while a modal dialog is open, the
// window belongs to that dialog, which would otherwise block it.
HelpWindow& showHelp(QWidget* parent, const QString& helpFile, bool index, int context);

// The open help window of a book (nullptr when none is open).
HelpWindow* openHelpWindow(const QString& helpFile);

} // namespace bildax::help
