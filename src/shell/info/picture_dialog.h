// The frame of the picture-only dialogs: one fixed picture and a button
// that closes the dialog.
#pragma once

#include "platform/ui/program_dialog.h"

#include <QImage>

class QLabel;
class QPushButton;

namespace bildax::shell {

class TSDIAppForm;

class PictureDialog : public ui::ProgramDialog {
    Q_OBJECT
public:
    PictureDialog(TSDIAppForm& form, const QString& objectName, const QString& caption,
                  const QImage& picture, const QString& okCaption);

    QLabel* Image1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // closes the dialog (OKButtonClick)
};

} // namespace bildax::shell
