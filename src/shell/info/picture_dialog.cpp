/*
 * Builds the common layout of the picture dialogs, a centred picture above a row with one button;
 * derived classes supply names, picture and button text through the constructor.
 */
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
    BitBtn1 = addOkRow(*column, {okCaption, QStringLiteral("BitBtn1"), {}});
    // Ties the dialog's size to its layout, so it follows the picture and the user cannot resize
    // it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace bildax::shell
