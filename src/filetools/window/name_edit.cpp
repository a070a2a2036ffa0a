/*
 * Puts a text field and a browse button side by side and lets the button fill the field through a
 * chooser. The kind given at construction picks the icon, the tip and the chooser that browse
 * opens. A chosen folder is also written back to request_, whereas setText and typing leave
 * request_ as it is.
 */
#include "filetools/window/name_edit.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace bildax::filetools {

NameEdit::NameEdit(Kind kind, QWidget* parent)
    : QWidget(parent), kind_(kind), field_(new QLineEdit(this)), button_(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    button_->setIcon(style()->standardIcon(kind == Kind::Folder ? QStyle::SP_DirOpenIcon
                                                                : QStyle::SP_FileDialogStart));
    button_->setToolTip(kind == Kind::Folder ? QStringLiteral("Verzeichnis wählen")
                                             : QStringLiteral("Datei wählen"));
    // A click on the button leaves the keyboard focus where it was, and Tab passes it by.
    button_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(field_, 1);
    layout->addWidget(button_);
    setFocusProxy(field_);
    connect(button_, &QToolButton::clicked, this, &NameEdit::browse);
}

QString NameEdit::text() const { return field_->text(); }

void NameEdit::setText(const QString& name) { field_->setText(name); }

void NameEdit::browse() {
    QString chosen;
    if (kind_ == Kind::Folder) {
        chosen = ui::interaction().folderName(this, request_.title, request_.folder);
        if (!chosen.isEmpty()) {
            request_.folder = chosen;
        }
    } else {
        chosen = ui::interaction().openFileName(this, request_);
        if (!chosen.isEmpty()) {
            // After "/a/b/x.jpg" the next chooser starts in "/a/b".
            request_.folder = QFileInfo(chosen).absolutePath();
        }
    }
    if (!chosen.isEmpty()) {
        setText(chosen);
    }
}

} // namespace bildax::filetools
