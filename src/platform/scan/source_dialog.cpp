/*
 * Lets the user pick a scanner from a list that arrives after the dialog is shown. The constructor
 * builds the searching state, with the list hidden and the choice disabled; setDevices then
 * switches to the list or to the note that there is none. The rows show a readable caption but
 * carry the SANE name as data, and that name is what chosen returns.
 */
#include "platform/scan/source_dialog.h"

#include "platform/scan/scan_job.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace bildax::scan {

namespace {
// Holds the device's SANE name, since two scanners of one model have the same caption.
constexpr int kNameRole = Qt::UserRole;
} // namespace

QString deviceCaption(const Device& device) {
    // Trimming copes with a missing part: no vendor and the model "X" give " X" and so "X"; with
    // both missing only the space is left, and the SANE name is used.
    const QString caption = QString::fromStdString(device.vendor + " " + device.model).trimmed();
    return caption.isEmpty() ? QString::fromStdString(device.name) : caption;
}

SourceDialog::SourceDialog(std::string current, QWidget* parent)
    : ui::ProgramDialog(parent), current_(std::move(current)) {
    setObjectName(QStringLiteral("SourceDialog"));
    setWindowTitle(QStringLiteral("Scanner auswählen"));
    auto* column = new QVBoxLayout(this);
    listLabel_ = new QLabel(QStringLiteral("Verfügbare Scanner:"), this);
    column->addWidget(listLabel_);

    geraete = new QListWidget(this);
    geraete->setObjectName(QStringLiteral("geraete"));
    column->addWidget(geraete, 1);
    listLabel_->setBuddy(geraete);

    suche = new QLabel(QString::fromUtf8(kSearchingText), this);
    suche->setObjectName(QStringLiteral("suche"));
    column->addWidget(suche);

    keinGeraet = new QLabel(QString::fromUtf8(kNoScannerText), this);
    keinGeraet->setObjectName(QStringLiteral("keinGeraet"));
    column->addWidget(keinGeraet);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    ui::ButtonRowSpec spec;
    spec.ok = {QStringLiteral("&Auswählen"), QStringLiteral("auswahl"), {}};
    spec.hilfe.reset();
    spec.abbruch = {QStringLiteral("Abbruch"), QStringLiteral("abbruch"), {}};
    const ui::ButtonRow buttons = addButtonRow(*row, spec);
    auswahl = buttons.ok;
    abbruch = buttons.abbruch;
    column->addLayout(row);

    listLabel_->setVisible(false);
    geraete->setVisible(false);
    keinGeraet->setVisible(false);
    auswahl->setEnabled(false);

    connect(geraete, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(360, 240);
}

void SourceDialog::setDevices(const std::vector<Device>& devices) {
    searching_ = false;
    // Drops the rows of an earlier call, so the list can be set again.
    geraete->clear();
    for (const Device& device : devices) {
        // Created with the list as its parent, the item is appended to it and owned by it.
        auto* item = new QListWidgetItem(deviceCaption(device), geraete);
        item->setData(kNameRole, QString::fromStdString(device.name));
        item->setToolTip(QString::fromStdString(device.name + " (" + device.type + ")"));
        if (device.name == current_) {
            geraete->setCurrentItem(item);
        }
    }
    // The device chosen before may be gone. Without this row chosen() could be empty although the
    // button is enabled.
    if (geraete->currentItem() == nullptr && geraete->count() > 0) {
        geraete->setCurrentRow(0);
    }
    const bool none = devices.empty();
    suche->setVisible(false);
    geraete->setVisible(!none);
    listLabel_->setVisible(!none);
    keinGeraet->setVisible(none);
    auswahl->setEnabled(!none);
    if (!none) {
        // Possible only now, as the list was hidden during the search.
        geraete->setFocus();
    }
}

std::string SourceDialog::chosen() const {
    // There is no current item before setDevices or after an empty list; the caller takes the
    // empty name as no choice.
    const QListWidgetItem* item = geraete->currentItem();
    return item != nullptr ? item->data(kNameRole).toString().toStdString() : std::string();
}

} // namespace bildax::scan
