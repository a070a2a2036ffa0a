/*
 * Lets the user pick one name from the file history and passes it on through the global
 * SelectedFile. onShow copies the history from the attached Dateilisten and empties SelectedFile,
 * so closing without a choice hands back nothing. OK and a double click both go through
 * uebernehmen. The caller reads the string once the modal dialog has returned.
 */
#include "shell/lists/tfileliste.h"

#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "platform/ui/placement.h"
#include "shell/lists/dateilisten.h"
#include "shell/lists/selected_file.h"
#include "shell/main_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bildax::shell {

TFileliste::TFileliste(TSDIAppForm& form) : ui::ProgramDialog(&form), form_(form) {
    setObjectName(QStringLiteral("Fileliste"));
    setWindowTitle(QStringLiteral("Dateiliste"));
    resize(475, 250);

    listold = new QListWidget(this);
    listold->setObjectName(QStringLiteral("listold"));
    listold->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::setHint(*listold, QStringLiteral("Liste der letzten Dateien|Liste der letzten Dateien"));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(panel);
    ui::ButtonRowSpec spec;
    spec.ok = {QStringLiteral("&Ok"), QStringLiteral("BitBtn1"),
               QStringLiteral("Gewählte Datei anzeigen|Gewählte Datei anzeigen")};
    spec.hilfe = ui::RowButton{QStringLiteral("Hilfe"), QStringLiteral("BitBtn3"),
                               QStringLiteral("Hilfe|Hilfe")};
    spec.abbruch = {QStringLiteral("&Abbruch"), QStringLiteral("BitBtn2"),
                    QStringLiteral("Abbruch|Abbruch")};
    spec.helpContext = kHilfeKontext;
    spec.spread = true;
    const ui::ButtonRow row = addButtonRow(
        *buttons, spec, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });
    BitBtn1 = row.ok;
    BitBtn3 = row.hilfe;
    BitBtn2 = row.abbruch;

    auto* column = new QVBoxLayout(this);
    column->addWidget(listold, 1);
    column->addWidget(panel);

    connect(listold, &QListWidget::itemDoubleClicked, this, &TFileliste::listoldDblClick);
}

void TFileliste::onShow() {
    const Dateilisten* listen = form_.part<Dateilisten>();
    // Without an attached Dateilisten the dialog shows an empty list.
    eintraege_ = listen != nullptr ? listen->fileliste().entries() : std::vector<std::string>{};
    listold->clear();
    for (const std::string& name : eintraege_) {
        listold->addItem(QString::fromStdString(name));
    }
    SelectedFile.clear();
    // The newest entry, so that Enter opens the last file again.
    if (!eintraege_.empty()) {
        // New names stand at the end: with three entries, row 2 is selected.
        listold->setCurrentRow(listold->count() - 1);
    }
    listold->setFocus();
}

// The row number serves as index into eintraege_, so listold must keep the order in which onShow
// filled it. The selection is tested too, because a current row can exist with nothing selected.
// SelectedFile is then left as it was.
void TFileliste::uebernehmen() {
    const int row = listold->currentRow();
    const auto selected = listold->selectedItems();
    if (row >= 0 && !selected.isEmpty() && static_cast<std::size_t>(row) < eintraege_.size()) {
        SelectedFile = eintraege_[static_cast<std::size_t>(row)];
    }
}

// The name must be stored before accept() returns control to the caller.
void TFileliste::listoldDblClick() {
    uebernehmen();
    accept();
}

void TFileliste::BitBtn1Click() { uebernehmen(); }

void TFileliste::BitBtn2Click() { SelectedFile.clear(); }

} // namespace bildax::shell
