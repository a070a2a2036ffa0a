/*
 * Builds a modal list of scanners and turns the selected row back into a device name. The
 * constructor makes one row per device, with a readable caption as its text and the device's name
 * as its item data; chosen() reads that data from the current row, so the caption never has to be
 * parsed. With no devices, the list and its label give way to a note and the OK button is
 * disabled.
 */
#include "platform/scan/source_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bildax::scan {

namespace {
constexpr int kNameRole = Qt::UserRole;
} // namespace

// Trimming covers a missing half: an empty vendor with model "X" gives " X" and then "X"; with
// both empty only the space is left, and the name is used.
QString deviceCaption(const Device& device) {
    const QString caption = QString::fromStdString(device.vendor + " " + device.model).trimmed();
    return caption.isEmpty() ? QString::fromStdString(device.name) : caption;
}

SourceDialog::SourceDialog(const std::vector<Device>& devices, const std::string& current,
                           QWidget* parent)
    : ui::ProgramDialog(parent) {
    setObjectName(QStringLiteral("SourceDialog"));
    setWindowTitle(QStringLiteral("Scanner auswählen"));
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Verfügbare Scanner:"), this);
    column->addWidget(label);

    geraete = new QListWidget(this);
    geraete->setObjectName(QStringLiteral("geraete"));
    for (const Device& device : devices) {
        auto* item = new QListWidgetItem(deviceCaption(device), geraete);
        item->setData(kNameRole, QString::fromStdString(device.name));
        item->setToolTip(QString::fromStdString(device.name + " (" + device.type + ")"));
        if (device.name == current) {
            geraete->setCurrentItem(item);
        }
    }
    // Reached when current is empty or no longer among the devices; the first row is taken so that
    // accepting yields a device.
    if (geraete->currentItem() == nullptr && geraete->count() > 0) {
        geraete->setCurrentRow(0);
    }
    column->addWidget(geraete, 1);
    label->setBuddy(geraete);

    keinGeraet = new QLabel(QStringLiteral("Es wurde kein Scanner gefunden."), this);
    keinGeraet->setObjectName(QStringLiteral("keinGeraet"));
    column->addWidget(keinGeraet);

    const bool none = devices.empty();
    geraete->setVisible(!none);
    label->setVisible(!none);
    keinGeraet->setVisible(none);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    ui::ButtonRowSpec spec;
    spec.ok = {QStringLiteral("&Auswählen"), QStringLiteral("auswahl"), {}};
    // Without a help entry addButtonRow() creates no help button.
    spec.hilfe.reset();
    spec.abbruch = {QStringLiteral("Abbruch"), QStringLiteral("abbruch"), {}};
    const ui::ButtonRow buttons = addButtonRow(*row, spec);
    auswahl = buttons.ok;
    abbruch = buttons.abbruch;
    auswahl->setEnabled(!none);
    column->addLayout(row);

    // This accepts without passing through the OK button's handler, which has no extra callback
    // here.
    connect(geraete, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(360, 240);
}

std::string SourceDialog::chosen() const {
    const QListWidgetItem* item = geraete->currentItem();
    return item != nullptr ? item->data(kNameRole).toString().toStdString() : std::string();
}

} // namespace bildax::scan
