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

TFileliste::TFileliste(TSDIAppForm& form) : QDialog(&form), form_(form) {
    setObjectName(QStringLiteral("Fileliste"));
    setWindowTitle(QStringLiteral("Dateiliste"));
    resize(475, 250);

    listold = new QListWidget(this);
    listold->setObjectName(QStringLiteral("listold"));
    listold->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::setHint(*listold, QStringLiteral("Liste der letzten Dateien|Liste der letzten Dateien"));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), panel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    ui::setHint(*BitBtn1, QStringLiteral("Gewählte Datei anzeigen|Gewählte Datei anzeigen"));
    BitBtn3 = new QPushButton(QStringLiteral("Hilfe"), panel);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    ui::setHint(*BitBtn3, QStringLiteral("Hilfe|Hilfe"));
    BitBtn2 = new QPushButton(QStringLiteral("&Abbruch"), panel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    ui::setHint(*BitBtn2, QStringLiteral("Abbruch|Abbruch"));
    auto* buttons = new QHBoxLayout(panel);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn3);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);

    auto* column = new QVBoxLayout(this);
    column->addWidget(listold, 1);
    column->addWidget(panel);

    connect(listold, &QListWidget::itemDoubleClicked, this, &TFileliste::listoldDblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFileliste::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFileliste::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFileliste::BitBtn3Click);
}

void TFileliste::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const Dateilisten* listen = form_.part<Dateilisten>();
    eintraege_ = listen != nullptr ? listen->fileliste().entries() : std::vector<std::string>{};
    listold->clear();
    for (const std::string& name : eintraege_) {
        listold->addItem(QString::fromStdString(name));
    }
    SelectedFile.clear();
    // The newest entry, so that Enter opens the last file again.
    if (!eintraege_.empty()) {
        listold->setCurrentRow(listold->count() - 1);
    }
    listold->setFocus();
    ui::centreOnScreen(*this);
}

void TFileliste::uebernehmen() {
    const int row = listold->currentRow();
    const auto selected = listold->selectedItems();
    if (row >= 0 && !selected.isEmpty() && static_cast<std::size_t>(row) < eintraege_.size()) {
        SelectedFile = eintraege_[static_cast<std::size_t>(row)];
    }
    accept();
}

void TFileliste::listoldDblClick() { uebernehmen(); }

void TFileliste::BitBtn1Click() { uebernehmen(); }

void TFileliste::BitBtn2Click() {
    SelectedFile.clear();
    reject();
}

void TFileliste::BitBtn3Click() {
    ui::interaction().help(this, QString::fromLatin1(ui::kHelpFile), ui::HelpCommand::Context,
                           kHilfeKontext);
}

} // namespace bildax::shell
