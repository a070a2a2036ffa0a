/*
 * Lets the user pick a file in a folder browser and destroys it after a confirmation. The
 * constructor lays out the browser, the gauge and the button row, and "Ok" leads to
 * SecurebtnClick. That method takes a row from the browser, asks through VerifyDelete, runs
 * zerstoere_Datei with the gauge as its pass display, and then reads the list again. A
 * DestroyFrame spans the run and the refresh, so cursor and gauge are back to normal before a
 * message box appears.
 */
#include "filetools/window/tdestroyfiles.h"

#include "filetools/destroy_file.h"
#include "filetools/window/folder_browser.h"
#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "shell/main_window.h"
#include "shell/segment_gauge.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bildax::filetools {

namespace {

// Restores the list's cursor and empties the progress bar however the
// destroy ends.
class DestroyFrame {
public:
    DestroyFrame(QWidget& list, shell::SegmentGauge& progress) : list_(list), progress_(progress) {
        list_.setCursor(Qt::WaitCursor);
    }
    // Runs on an exception as well as on a normal end, so neither the wait cursor nor a
    // half-filled gauge stays behind.
    ~DestroyFrame() {
        list_.unsetCursor();
        progress_.setValue(0);
    }
    DestroyFrame(const DestroyFrame&) = delete;
    DestroyFrame& operator=(const DestroyFrame&) = delete;

private:
    QWidget& list_;
    shell::SegmentGauge& progress_;
};

} // namespace

Tdestroyfiles::Tdestroyfiles(shell::TSDIAppForm& form) : ui::ProgramDialog(&form) {
    setObjectName(QStringLiteral("destroyfiles"));
    setWindowTitle(QStringLiteral("Datei zerstören (Kein Undelete möglich)"));
    resize(460, 320);

    dateien = new FolderBrowser(false, this);
    ui::setHint(*dateien->DriveComboBox1, QStringLiteral("Laufwerke|Laufwerke"));
    ui::setHint(*dateien->DirectoryListBox1, QStringLiteral("Verzeichnisse|Verzeichnisse"));
    ui::setHint(*dateien->FileListBox1, QStringLiteral("Dateien|Dateien"));

    Progressbar = new shell::SegmentGauge(50, this);
    Progressbar->setObjectName(QStringLiteral("Progressbar"));
    Progressbar->setMinimumHeight(16);

    auto* row = new QHBoxLayout;
    ui::ButtonRowSpec spec;
    spec.ok = {QStringLiteral("Ok"), QStringLiteral("Securebtn"),
               QStringLiteral("Gewählte Datei wird zerstört|Gewählte Datei wird zerstört ")};
    spec.helpContext = kHilfeKontext;
    spec.spread = true;
    // "Ok" does its work and leaves the dialog open: the lists show what it did.
    buttons = addButtonRow(*row, spec, [this] {
        // keepOpen follows on the early returns too, so an empty selection or a declined question
        // also leaves the dialog up.
        SecurebtnClick();
        keepOpen();
    });

    auto* column = new QVBoxLayout(this);
    column->addWidget(dateien, 1);
    column->addWidget(Progressbar);
    column->addLayout(row);
}

// Any answer other than Ja gives false, so Nein and Abbrechen are the same to the caller.
bool Tdestroyfiles::VerifyDelete(const std::string& name) {
    return ui::interaction().question(this,
                                      QStringLiteral("Wollen Sie ") + QString::fromStdString(name) +
                                          QStringLiteral("zerstören ?"),
                                      ui::QuestionButtons::JaNeinAbbrechen,
                                      ui::Icon::Warning) == ui::Answer::Ja;
}

void Tdestroyfiles::SecurebtnClick() {
    const std::vector<int> selected = dateien->selectedRows();
    if (selected.empty()) {
        ui::interaction().message(this, QStringLiteral("Sie müssen eine Datei auswählen !!"),
                                  ui::Icon::Information);
        return;
    }
    const int position = selected.front();
    // The path is read before the refresh below, because the row number fits only the list as it
    // stands now.
    const std::string name = dateien->fullPath(position);
    if (!VerifyDelete(name)) {
        Progressbar->setValue(0);
        return;
    }
    DestroyOutcome outcome;
    {
        const DestroyFrame frame(*dateien->FileListBox1, *Progressbar);
        // repaint draws the gauge at once; setValue alone could leave the drawing to an event loop
        // that waits for this call to return.
        outcome = zerstoere_Datei(name, [this](int pass) {
            Progressbar->setValue(pass);
            Progressbar->repaint();
        });
        dateien->refresh();
        // With the file gone, its row holds the next one: destroying row 2 of 5 leaves 4 rows and
        // marks row 2 again, the former row 3. After destroying the last row, 4, the test 4 < 4
        // fails and no row is set here.
        if (position < dateien->FileListBox1->count()) {
            dateien->FileListBox1->setCurrentRow(position);
        }
    }
    if (outcome.result != DestroyResult::kDestroyed) {
        // Only the failed piece is an error box; the others are plain ones.
        const ui::Icon icon =
            outcome.result == DestroyResult::kPieceFailed ? ui::Icon::Error : ui::Icon::None;
        ui::interaction().message(this, QString::fromStdString(destroyMessage(outcome, name)),
                                  icon);
    }
}

} // namespace bildax::filetools
