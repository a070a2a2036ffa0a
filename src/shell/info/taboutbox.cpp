/*
 * Builds the about box once in its constructor: the drawn picture on the left, four text lines
 * beside it and an OK row below. The texts are fixed, so nothing has to be refreshed when the
 * dialog is shown.
 */
#include "shell/info/taboutbox.h"

#include "shell/info/maker_pictures.h"
#include "shell/main_window.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace bildax::shell {

namespace {

// Wrapping lets long texts such as the credits fit the fixed width of the dialog. The parent owns
// the label.
QLabel* line(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

TAboutBox::TAboutBox(TSDIAppForm& form) : ui::ProgramDialog(&form) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Über BILDAX"));
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    // The picture is drawn at 200 x 200 and halved here; smooth scaling keeps its edges from
    // looking jagged.
    ProgramIcon->setPixmap(QPixmap::fromImage(aboutPicture())
                               .scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    ProductName = line(this, "ProductName", QStringLiteral("BILDAX"));
    // The size is taken relative to the label's own font, so 10 points become 25. This relies on a
    // font sized in points rather than pixels.
    QFont large = ProductName->font();
    large.setPointSizeF(large.pointSizeF() * 2.5);
    large.setBold(true);
    ProductName->setFont(large);
    Version = line(this, "Version", QStringLiteral("Version 1.2"));
    Copyright = line(this, "Copyright",
                     QStringLiteral("Bildbetrachter mit einfacher Bildbearbeitung.\n"
                                    "Geschrieben vom BILDAX-Team."));
    Comments = line(this, "Comments",
                    QStringLiteral("Mit Dank an die Entwickler von Qt, SANE, CUPS, "
                                   "libjpeg-turbo, libpng, libtiff, giflib und libsodium."));
    texts->addWidget(ProductName);
    texts->addWidget(Version);
    texts->addSpacing(8);
    texts->addWidget(Copyright);
    texts->addWidget(Comments);
    top->addLayout(texts, 1);
    column->addLayout(top);
    OKButton = addOkRow(*column, {QStringLiteral("&OK"), QStringLiteral("OKButton"), {}});
    setFixedWidth(420);
}

} // namespace bildax::shell
