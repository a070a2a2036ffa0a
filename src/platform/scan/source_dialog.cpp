#include "platform/scan/source_dialog.h"

#include "platform/ui/placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bildax::scan {

namespace {
constexpr int kNameRole = Qt::UserRole;
} // namespace

QString deviceCaption(const Device& device) {
    const QString caption = QString::fromStdString(device.vendor + " " + device.model).trimmed();
    return caption.isEmpty() ? QString::fromStdString(device.name) : caption;
}

SourceDialog::SourceDialog(const std::vector<Device>& devices, const std::string& current,
                           QWidget* parent)
    : QDialog(parent) {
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
    auswahl = new QPushButton(QStringLiteral("&Auswählen"), this);
    auswahl->setObjectName(QStringLiteral("auswahl"));
    auswahl->setDefault(true);
    auswahl->setEnabled(!none);
    abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    abbruch->setObjectName(QStringLiteral("abbruch"));
    row->addWidget(auswahl);
    row->addWidget(abbruch);
    column->addLayout(row);

    connect(auswahl, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(geraete, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(360, 240);
}

std::string SourceDialog::chosen() const {
    const QListWidgetItem* item = geraete->currentItem();
    return item != nullptr ? item->data(kNameRole).toString().toStdString() : std::string();
}

void SourceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::centreOnScreen(*this);
}

} // namespace bildax::scan
