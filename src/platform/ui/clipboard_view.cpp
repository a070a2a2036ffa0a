/*
 * Shows the clipboard on one of three stacked pages: picture, text or note. refresh() does all the
 * work, called once by the constructor and then on each dataChanged signal; it sets shows_,
 * picture_ and the visible page together. A picture wins over text when the clipboard offers both.
 */
#include "platform/ui/clipboard_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedLayout>

namespace bildax::ui {

ClipboardView::ClipboardView(QWidget* parent) : QWidget(parent) {
    pages_ = new QStackedLayout(this);
    pictureArea_ = new QScrollArea(this);
    pictureArea_->setObjectName(QStringLiteral("bild"));
    pictureArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Needs no parent, as setWidget() takes it over. The scroll area does not resize its widget by
    // default, so refresh() sizes the label to the picture.
    pictureLabel_ = new QLabel;
    pictureArea_->setWidget(pictureLabel_);
    textView_ = new QPlainTextEdit(this);
    textView_->setObjectName(QStringLiteral("text"));
    textView_->setReadOnly(true);
    noteLabel_ = new QLabel(this);
    noteLabel_->setObjectName(QStringLiteral("hinweis"));
    noteLabel_->setAlignment(Qt::AlignCenter);
    noteLabel_->setWordWrap(true);
    pages_->addWidget(pictureArea_);
    pages_->addWidget(textView_);
    pages_->addWidget(noteLabel_);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this, &ClipboardView::refresh);
    }
    // The signal reports only later changes, so the present content has to be read here.
    refresh();
}

// The text page keeps its old content while a picture is shown, so the state decides and not the
// widget.
QString ClipboardView::text() const {
    return shows_ == Shows::Text ? textView_->toPlainText() : QString();
}

QString ClipboardView::note() const { return noteLabel_->text(); }

void ClipboardView::refresh() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    // Cleared first, so picture() is null whenever no picture is shown.
    picture_ = QImage();
    if (data != nullptr && data->hasImage()) {
        picture_ = qvariant_cast<QImage>(data->imageData());
    }
    // Tests the converted image rather than hasImage(): data that announces a picture but yields
    // none falls through to text or note.
    if (!picture_.isNull()) {
        shows_ = Shows::Picture;
        pictureLabel_->setPixmap(QPixmap::fromImage(picture_));
        pictureLabel_->resize(picture_.size());
        pages_->setCurrentWidget(pictureArea_);
        noteLabel_->clear();
        return;
    }
    pictureLabel_->clear();
    if (data != nullptr && data->hasText()) {
        shows_ = Shows::Text;
        textView_->setPlainText(data->text());
        pages_->setCurrentWidget(textView_);
        noteLabel_->clear();
        return;
    }
    textView_->clear();
    // No data or no formats means empty; formats without a usable picture or text give Other.
    const bool empty = data == nullptr || data->formats().isEmpty();
    shows_ = empty ? Shows::Nothing : Shows::Other;
    noteLabel_->setText(empty ? QStringLiteral("Die Zwischenablage ist leer.")
                              : QStringLiteral("Der Inhalt der Zwischenablage ist weder eine "
                                               "Grafik noch ein Text."));
    pages_->setCurrentWidget(noteLabel_);
}

} // namespace bildax::ui
