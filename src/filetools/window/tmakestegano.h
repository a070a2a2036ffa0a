// The steganography wizard: four pages (the picture, the text, the options
// and the run) about hiding a text in a picture. "&Beenden" on the last page
// loads the picture, measures how many bytes of text it could carry and logs
// the outcome; nothing is written or hidden.
//
// The analysis lets events run (the display, messages, the import's
// progress) and is work on the wizard's own picture: while it runs, a second
// "&Beenden" and a page change are refused with a beep, and a close
// ("&Abbruch", Escape, the close box) stops the analysis at its next step
// and closes the wizard after it, so its picture is not freed under it.
#pragma once

#include "filetools/stegano_analysis.h"
#include "platform/ui/program_dialog.h"
#include "shell/filter_window.h"
#include "shell/picture_work.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::filetools {

class NameEdit;

class Tmakestegano : public ui::ProgramDialog, private SteganoHost {
    Q_OBJECT
public:
    enum Seite { kGrafik = 0, kText = 1, kVerfahren = 2, kAblauf = 3 };

    explicit Tmakestegano(shell::TSDIAppForm& form);

    QStackedWidget* Notebook1 = nullptr;
    // "Grafik"
    QLabel* Image1 = nullptr;
    QLabel* RxLabel1 = nullptr;
    QLabel* RxLabel2 = nullptr;
    NameEdit* FilenameEdit1 = nullptr;
    // "Text"
    QLabel* Image2 = nullptr;
    QLabel* RxLabel4 = nullptr;
    NameEdit* stegatext = nullptr;
    QLabel* RxLabel7 = nullptr;
    QCheckBox* textkill = nullptr;
    // "Verfahren"
    QLabel* Image3 = nullptr;
    QLabel* RxLabel3 = nullptr;
    QCheckBox* cyphertext = nullptr;
    QLabel* RxLabel5 = nullptr;
    QCheckBox* hochrechnen = nullptr;
    QLabel* RxLabel6 = nullptr;
    QCheckBox* grafikanpassen = nullptr;
    // "Ablauf"
    QLabel* Image4 = nullptr;
    QPlainTextEdit* aktionen = nullptr;
    // Bottom panel
    QPushButton* vorher = nullptr;  // "&Zurück"
    QPushButton* weiter = nullptr;  // "&Weiter"
    QPushButton* Beenden = nullptr; // "&Beenden"
    QPushButton* BitBtn1 = nullptr; // "&Abbruch"

    const SteganoAnalyse& analyse() const { return analyse_; }

    void BeendenClick();
    // Called with the index of each page that becomes current.
    void PageManager1GetNextPage(int currentPage);
    // Makes a page current, as "&Weiter" and "&Zurück" do.
    void zeigeSeite(int page);

    void done(int result) override; // FormClose, however the wizard closes

protected:
    void onShow() override; // FormShow

private:
    SteganoOptionen optionen() const;

    // SteganoHost
    bool Zugangssperre() override;
    void message(std::string_view text) override;
    void beep() override;
    void processEvents() override;
    void showPreview(mem::Handle dib) override;
    mem::Handle truecolor_kopie(mem::Handle dib, int breite, int hoehe) override;
    bool importOhneFortschritt() const override;
    bool jpegInEchtfarben() const override;
    pictfilter::FilterWindow* filterWindow() override { return &filterWindow_; }
    bool stopRequested() const override { return stopAsked_; }

    shell::TSDIAppForm& form_;
    shell::QtFilterWindow filterWindow_;
    SteganoAnalyse analyse_;
    // The analysis's hold on the wizard's picture.
    shell::PictureWork work_;
    // A close was asked for while the analysis ran.
    bool stopAsked_ = false;
};

} // namespace bildax::filetools
