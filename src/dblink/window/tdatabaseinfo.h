// The information dialog: shows the eleven values the picture database
// sent about the shown picture, ten in read-only edits and the last as a
// preview picture.
#pragma once

#include "dblink/fotek_lines.h"
#include "platform/ui/program_dialog.h"

#include <string>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::dblink {

class PreviewBox;

class Tdatabaseinfo : public ui::ProgramDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 240;

    explicit Tdatabaseinfo(shell::TSDIAppForm& form);
    explicit Tdatabaseinfo(QWidget* parent);

    // The values the next showing fills in (not owned: the caller keeps them
    // while the dialog is shown; nullptr shows empty edits).
    void setMotivInfo(const MotivInfo* info) { info_ = info; }
    // The preview file the last showing named.
    const std::string& vorschauDatei() const { return vorschauDatei_; }

    // The edit of a value by its name (kMotivFelder).
    QLineEdit& edit(const char* name) const;

    QLineEdit* Edittitel = nullptr;
    QLineEdit* Editname = nullptr;
    QLineEdit* Editvolume = nullptr;
    QLineEdit* editpfad = nullptr;
    QLineEdit* editdatum = nullptr;
    QLineEdit* editzeit = nullptr;
    QLineEdit* editgroesse = nullptr;
    QLineEdit* edithoehe = nullptr;
    QLineEdit* editbreite = nullptr;
    QLineEdit* edittiefe = nullptr;
    PreviewBox* Image1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Ok"
    QPushButton* BitBtn2 = nullptr; // "Hilfe"
    QPushButton* BitBtn3 = nullptr; // "Abbruch"
    QMenu* PopupMenu1 = nullptr;
    QAction* OK1 = nullptr;      // "&OK..."
    QAction* Abbruch1 = nullptr; // "&Abbruch"

    void OK1Click();
    void Abbruch1Click();

protected:
    void onShow() override; // FormShow
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const MotivInfo* info_ = nullptr;
    std::string vorschauDatei_;
};

} // namespace bildax::dblink
