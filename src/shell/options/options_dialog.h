// The options dialog TOptiondlg: one page per group of settings, filled from
// the settings file at every showing and written back on OK. It keeps the
// page last chosen between showings.
#pragma once

#include "platform/ui/program_dialog.h"

#include <cstdint>

class QAction;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;

namespace bildax {
class IniFile;
namespace ui {
class ColourBox;
}
} // namespace bildax

namespace bildax::ui {
class RadioGroup;
} // namespace bildax::ui

namespace bildax::shell {

using ui::RadioGroup;
class TSDIAppForm;

class TOptiondlg : public ui::ProgramDialog {
    Q_OBJECT
public:
    // The dialog of the main window, on its settings file.
    explicit TOptiondlg(TSDIAppForm& form);
    TOptiondlg(IniFile& iniDatei, QWidget* parent);

    // ---- Controls (names as in the dialog's layout)
    QTabBar* TabSet = nullptr;
    QStackedWidget* Notebook = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    // The page container's popup menu.
    QMenu* PopupMenu1 = nullptr;
    QAction* Hilfe1 = nullptr;
    QAction* Ok1 = nullptr;
    QAction* Beenden1 = nullptr;
    // Page "DDE"
    QLineEdit* ftkpath = nullptr;
    QPushButton* BitBtn7 = nullptr;
    // Page "Misc"
    QCheckBox* druckseite = nullptr;
    RadioGroup* docktyp = nullptr;
    ui::ColourBox* dockcolor = nullptr;
    QLabel* Label15 = nullptr;
    // Page "Slideshow"
    QSpinBox* Warten = nullptr;
    QCheckBox* erzScript = nullptr;
    QCheckBox* blenddock = nullptr;
    QCheckBox* slidesorted = nullptr;
    QCheckBox* screenclear = nullptr;
    QCheckBox* vollpfad = nullptr;
    // Page "Anzeige"
    RadioGroup* effekte = nullptr;
    QCheckBox* nodither = nullptr;
    QCheckBox* noprogress = nullptr;
    // Page "Drehen"
    ui::ColourBox* hintercolor = nullptr;
    QLabel* Label2 = nullptr;
    // Page "Zugang"
    QLineEdit* Passwort = nullptr;

    // ---- Handlers
    void TabSetClick();
    void FormShow();
    // Writes every control into its key; does not close the dialog. False
    // when the password could not be saved (the stored one stays; a message
    // has been shown).
    bool OKBtnClick();
    void HelpBtnClick();
    void BitBtn7Click();
    void Beenden1Click();
    void dockcolorChange();
    void hintercolorChange();

    // Whether the user edited the password field since the dialog was shown.
    bool passwortGeaendert() const { return passwortGeaendert_; }

protected:
    void onShow() override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildPages();
    void buildButtons(QBoxLayout& column);
    void buildPopup();
    void FormCreate();

    IniFile& iniDatei_;
    // [Dockbar] Typ as read when shown: written back while no style is
    // chosen, so a value the two buttons cannot show survives an OK.
    std::int32_t gelesenerDocktyp_ = 0;
    bool passwortGeaendert_ = false;
};

} // namespace bildax::shell
