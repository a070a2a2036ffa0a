// A name field with a browse button: the name can be typed, or chosen with
// the button through the interaction interface (a folder or a file chooser).
#pragma once

#include "platform/ui/interaction.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace bildax::filetools {

class NameEdit : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Folder, File };

    NameEdit(Kind kind, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& name);

    // What the chooser is asked; for a folder only title and folder count.
    // A chosen name becomes the text and its folder the next start folder.
    ui::FileRequest& request() { return request_; }
    const ui::FileRequest& request() const { return request_; }

    void browse();

    QLineEdit* field() const { return field_; }
    QToolButton* browseButton() const { return button_; }

private:
    Kind kind_;
    QLineEdit* field_;
    QToolButton* button_;
    ui::FileRequest request_;
};

} // namespace bildax::filetools
