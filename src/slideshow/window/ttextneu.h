// The script editor Ttextneu ("Skript bearbeiten"): one script as text in a
// memo, lines inserted by buttons ("SHOW" with a chosen picture, "EFFEKT" by
// effect name, "WARTE" with a number of seconds), load, save and print, the
// caret's line and column and the lock keys' state.
//
// Files keep every byte: the memo shows each line through scriptLineToText
// and saving writes it back through textToScriptLine. The memo's text holds
// its lines each followed by a line end, as a loaded file does; inserted
// lines go after the last one wherever the caret is.
//
// Decided here: the load and save dialogs open in the program folder, the
// folder of the settings file; a page shorter than one printed line still
// takes one line.
#pragma once

#include "platform/ui/program_dialog.h"

#include <QPointer>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QAction;
class QComboBox;
class QFont;
class QLabel;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace bildax::dock {
class DockBar;
}
namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::slideshow {

class Ttextneu : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 800;

    explicit Ttextneu(shell::TSDIAppForm& form);
    ~Ttextneu() override;

    // ---- Controls
    QPlainTextEdit* textfeld = nullptr;
    dock::DockBar* textneudock = nullptr;
    dock::DockBar* orderdock = nullptr;
    QToolButton* fileclear = nullptr;
    QToolButton* fileopen = nullptr;
    QToolButton* filesave = nullptr;
    QToolButton* filecut = nullptr;
    QToolButton* filecopy = nullptr;
    QToolButton* filepaste = nullptr;
    QToolButton* fileundo = nullptr;
    QToolButton* filesett = nullptr;
    QToolButton* fileprint = nullptr;
    QToolButton* hlpbtn = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "Grafik einfügen"
    QComboBox* effectbox = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "Effekt einfügen"
    QSpinBox* Warten = nullptr;
    QToolButton* SpeedButton3 = nullptr; // "Wartezeit einfügen"
    QPushButton* BitBtn1 = nullptr;      // "OK"
    QPushButton* BitBtn2 = nullptr;      // "Hilfe"
    QPushButton* BitBtn3 = nullptr;      // "Abbruch"
    QLabel* num_lock = nullptr;
    QLabel* rol_lock = nullptr;
    QLabel* caps_lock = nullptr;
    QLabel* insert_lock = nullptr;
    QLabel* aktspalte = nullptr;
    QLabel* aktzeile = nullptr;
    QMenu* PopupMenu1 = nullptr;
    // The bars' own main window inside the dialog, where they dock and float.
    QMainWindow* barHost = nullptr;

    // The popup menu's item by its object name ("Textleeren1", ...).
    QAction& popupItem(std::string_view name) const;

    // ---- Handlers
    void fileclearClick();
    void fileopenClick();
    void filesaveClick();
    void fileprintClick();
    void filesettClick();
    void filecutClick();
    void filecopyClick();
    void filepasteClick();
    void fileundoClick();
    void BitBtn2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void DBTitelChange();
    // Prints the memo's lines on a printer that is set up.
    void Drucken(QPrinter& printer);

    // The memo's lines as the bytes of a script file, and back.
    std::vector<std::string> scriptLines() const;
    void setScriptLines(const std::vector<std::string>& lines);
    // Adds one line (bytes) after the last line.
    void addScriptLine(std::string_view line);

    // The printing font ([Printer] Font, 12 points) and the lines one page
    // of the printer holds in it.
    QFont printFont() const;
    static int linesPerPrintedPage(QPrinter& printer, const QFont& font);

protected:
    void onShow() override; // FormShow
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBars();
    void buildPopupMenu();
    // textneudockDocked, orderdockDocked: the gaps by where the bar is.
    void barDocked(dock::DockBar& bar);
    // True when the key press is the one seen last, handed on from the
    // control it reached last to this, its parent: the application-wide
    // filter sees one press at every control on its way up, and the form
    // takes it once, where it arrives first.
    bool goesUpFurther(QWidget& widget, const QEvent& key);
    // FormKeyDown's part: the key-state panels.
    void showKeyStates();
    // textfeldKeyDown: line and column of the selection's start.
    void textfeldKeyDown();
    // The memo's line texts (a last empty line after the final line end is
    // none).
    QStringList memoLines() const;
    std::string programFolder() const;

    shell::TSDIAppForm& form_;
    bool insertToggle_ = false;
    bool watchingKeys_ = false;
    // The key press on its way up (only compared, never read; a key's
    // release ends its way) and the control it reached last.
    const QEvent* keyOnItsWay_ = nullptr;
    QPointer<QWidget> keyReached_;
};

} // namespace bildax::slideshow
