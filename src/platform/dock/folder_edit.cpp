#include "platform/dock/folder_edit.h"

#include "platform/ui/glyphs.h"
#include "platform/ui/interaction.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace bildax::dock {

FolderEdit::FolderEdit(QWidget* parent)
    : QWidget(parent), field_(new QLineEdit(this)), button_(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    field_->setReadOnly(true);
    // A fixed size: in a wide tool bar the field and its button stay together
    // instead of spreading over the free space.
    field_->setFixedWidth(220);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Nothing to type here: the keys stay with the window and its shortcuts.
    field_->setFocusPolicy(Qt::NoFocus);
    button_->setIcon(ui::glyphIcon(ui::Glyph::OpenFolder));
    button_->setToolTip(QStringLiteral("Verzeichnis wählen"));
    layout->addWidget(field_);
    layout->addWidget(button_);
    connect(button_, &QToolButton::clicked, this, &FolderEdit::browse);
    connect(field_, &QLineEdit::textChanged, this, &FolderEdit::textChanged);
}

QString FolderEdit::text() const { return field_->text(); }

void FolderEdit::setText(const QString& folder) { field_->setText(folder); }

void FolderEdit::browse() {
    const QString chosen =
        ui::interaction().folderName(this, QStringLiteral("Verzeichnis wählen"), startFolder_);
    if (!chosen.isEmpty()) {
        setText(chosen);
        startFolder_ = chosen;
    }
}

} // namespace bildax::dock
