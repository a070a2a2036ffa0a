/*
 * Builds a dialog of four centred, raised labels and one OK button, all of fixed text. The
 * constructor creates the widgets and fonts and fills only the title. onShow writes the three
 * lower lines, so they are empty until the first showing and get the same text at each later one.
 */
#include "shell/info/treleaseinfo.h"

#include "shell/main_window.h"

#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bildax::shell {

namespace {

// A centred label whose text stands out of the dialog (a light edge below
// and right of each letter).
QLabel* raisedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    // With a blur of 0 the shadow is a sharp white copy of the letters, one pixel right and down.
    // The label takes ownership of the effect.
    auto* raised = new QGraphicsDropShadowEffect(label);
    raised->setBlurRadius(0);
    raised->setOffset(1, 1);
    raised->setColor(Qt::white);
    label->setGraphicsEffect(raised);
    return label;
}

} // namespace

Treleaseinfo::Treleaseinfo(TSDIAppForm& form) : ui::ProgramDialog(&form) {
    setObjectName(QStringLiteral("releaseinfo"));
    setWindowTitle(QStringLiteral("Versionsinformationen"));
    auto* column = new QVBoxLayout(this);
    Label1 = raisedLabel(this, "Label1");
    Label1->setText(QStringLiteral("BILDAX 1.2d"));
    // The title size is derived from the label's own font, so it follows the dialog font: 10
    // points become 15.
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.5);
    Label1->setFont(title);
    Label2 = raisedLabel(this, "Label2");
    Label3 = raisedLabel(this, "Label3");
    Label4 = raisedLabel(this, "Label4");
    // Blanks in the lines line their colons up in a fixed-pitch font.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QLabel* l : {Label2, Label3, Label4}) {
        l->setFont(fixed);
    }
    for (QLabel* l : {Label1, Label2, Label3, Label4}) {
        column->addWidget(l);
    }
    // Called once the four labels are in the column.
    BitBtn1 = addOkRow(*column, {QStringLiteral("OK"), QStringLiteral("BitBtn1"), {}});
    setMinimumWidth(280);
}

void Treleaseinfo::onShow() {
    Label2->setText(QStringLiteral(" Release:1.2d1009"));
    Label3->setText(QStringLiteral(" Datum  :14.08.1997"));
    Label4->setText(QStringLiteral(" Uhrzeit:06:55:50"));
}

} // namespace bildax::shell
