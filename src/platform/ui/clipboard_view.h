// A view of the system clipboard: the picture or the text it holds, or a
// German note when it holds neither, brought up to date whenever the
// clipboard changes.
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedLayout;

namespace bildax::ui {

class ClipboardView : public QWidget {
    Q_OBJECT
public:
    enum class Shows { Nothing, Picture, Text, Other };

    explicit ClipboardView(QWidget* parent = nullptr);

    Shows shows() const { return shows_; }
    // What is shown: the picture (Picture), the text (Text) or the note.
    const QImage& picture() const { return picture_; }
    QString text() const;
    QString note() const;

    // Reads the clipboard again (done on every change by itself).
    void refresh();

private:
    QStackedLayout* pages_ = nullptr;
    QScrollArea* pictureArea_ = nullptr;
    QLabel* pictureLabel_ = nullptr;
    QPlainTextEdit* textView_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    QImage picture_;
    Shows shows_ = Shows::Nothing;
};

} // namespace bildax::ui
