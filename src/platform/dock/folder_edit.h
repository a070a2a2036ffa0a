// A folder field that is not typed into: the folder is chosen with its
// browse button (through the interaction interface).
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace bildax::dock {

class FolderEdit : public QWidget {
    Q_OBJECT
public:
    explicit FolderEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& folder);
    // Folder the chooser starts in.
    QString startFolder() const { return startFolder_; }
    void setStartFolder(const QString& folder) { startFolder_ = folder; }

    // Runs the chooser; a chosen folder becomes the text and the start folder.
    void browse();

    QLineEdit* field() const { return field_; }
    QToolButton* browseButton() const { return button_; }

signals:
    void textChanged(const QString& folder);

private:
    QLineEdit* field_;
    QToolButton* button_;
    QString startFolder_;
};

} // namespace bildax::dock
