#include "shell/info/picture_dialog.h"

#include "shell/main_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace bildax::shell {

PictureDialog::PictureDialog(TSDIAppForm& form, const QString& objectName, const QString& caption,
                             const QImage& picture, const QString& okCaption)
    : ui::ProgramDialog(&form) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* column = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->setAlignment(Qt::AlignCenter);
    column->addWidget(Image1, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    BitBtn1 = new QPushButton(okCaption, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    row->addWidget(BitBtn1);
    row->addStretch(1);
    column->addLayout(row);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace bildax::shell
