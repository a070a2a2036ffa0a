/*
 * Shows a scan's progress and turns the ways of closing the window into one request to cancel. The
 * button, reject and the close box all lead to requestCancel, which emits cancelRequested once and
 * leaves the window open. Hiding and deleting it is up to the owner, when the scan has ended or is
 * given up.
 */
#include "platform/scan/scan_progress.h"

#include "platform/scan/source_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace bildax::scan {

ScanProgress::ScanProgress(const QString& caption, const QString& device, QWidget* parent)
    : ui::ProgramDialog(parent) {
    setObjectName(QStringLiteral("ScanProgress"));
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    auto* column = new QVBoxLayout(this);
    geraet = new QLabel(this);
    geraet->setObjectName(QStringLiteral("geraet"));
    if (device.isEmpty()) {
        geraet->setText(QString::fromUtf8(kSearchingText));
    } else {
        setDevice(device);
    }
    column->addWidget(geraet);
    fortschritt = new QProgressBar(this);
    fortschritt->setObjectName(QStringLiteral("fortschritt"));
    fortschritt->setRange(0, 100);
    fortschritt->setValue(0);
    column->addWidget(fortschritt);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    abbruch->setObjectName(QStringLiteral("abbruch"));
    row->addWidget(abbruch);
    row->addStretch(1);
    column->addLayout(row);
    connect(abbruch, &QPushButton::clicked, this, &ScanProgress::requestCancel);
    setEscapeButton(abbruch);
    setMinimumWidth(320);
}

void ScanProgress::setDevice(const QString& device) {
    // The device may be found after the user has cancelled; the note about the cancelling then
    // stays.
    if (!cancelling_) {
        geraet->setText(QStringLiteral("Scanne mit %1 ...").arg(device));
    }
}

void ScanProgress::setPercent(int percent) {
    if (percent < 0) {
        // Qt shows a range of 0 to 0 as a busy bar; the next known share sets 0 to 100 again.
        fortschritt->setRange(0, 0);
    } else {
        fortschritt->setRange(0, 100);
        fortschritt->setValue(percent);
    }
}

void ScanProgress::requestCancel() {
    if (cancelling_) {
        return;
    }
    // Set before the signal goes out, so a second click, Escape or close during its handling
    // returns above.
    cancelling_ = true;
    abbruch->setEnabled(false);
    geraet->setText(QStringLiteral("Der Scan wird abgebrochen ..."));
    emit cancelRequested();
}

// The base class is not called, as it would hide the dialog while the scan still runs.
void ScanProgress::reject() { requestCancel(); }

void ScanProgress::closeEvent(QCloseEvent* event) {
    // The window stays until the scan has ended; closing it asks to stop.
    event->ignore();
    requestCancel();
}

} // namespace bildax::scan
