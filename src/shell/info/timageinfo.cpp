/*
 * Shows width, height and bit depth of the form's current picture. The constructor lays out the
 * captions and value labels once, and onShow fills in the numbers from form_.bild.
 */
#include "shell/info/timageinfo.h"

#include "shell/main_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bildax::shell {

namespace {

// The "0" stands until onShow writes the first value. Right alignment and the minimum width keep
// numbers of different length lined up.
QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(80);
    return label;
}

} // namespace

Timageinfo::Timageinfo(TSDIAppForm& form) : ui::ProgramDialog(&form), form_(form) {
    setObjectName(QStringLiteral("imageinfo"));
    setWindowTitle(QStringLiteral("Informationen zur Grafik"));
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    breite = valueLabel(this, "breite");
    hoehe = valueLabel(this, "hoehe");
    bittiefe = valueLabel(this, "bittiefe");
    grid->addWidget(new QLabel(QStringLiteral("Breite"), this), 0, 0);
    grid->addWidget(breite, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Höhe"), this), 1, 0);
    grid->addWidget(hoehe, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bittiefe"), this), 2, 0);
    grid->addWidget(bittiefe, 2, 1);
    column->addLayout(grid);
    OKButton = addOkRow(*column, {QStringLiteral("&OK"), QStringLiteral("OKButton"), {}});
    // The dialog's size follows its content, so a longer number still fits.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The values are read at each showing because the picture can change between two showings.
void Timageinfo::onShow() {
    breite->setText(QString::number(form_.bild.dibBreite));
    hoehe->setText(QString::number(form_.bild.dibHoehe));
    bittiefe->setText(QString::number(form_.bild.dibFarbtiefe));
}

} // namespace bildax::shell
