// The mouse on the shown picture: the read-out of the position and colour
// under it (status panel mauspos, the captions of the popup menu
// PopupMenu2, mausPixel for the white balance), the crop rectangle dragged
// with a button held down (panel clips), and "Clip erstellen", which crops
// the picture to that rectangle. Coordinates are those of the zoomed display
// copy, from its top left corner.
#pragma once

#include <QObject>
#include <QPoint>

class QAction;
class QMenu;

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::editing {

class EditCommands;

class CropReadout : public QObject {
    Q_OBJECT
public:
    CropReadout(shell::TSDIAppForm& form, EditCommands& edit);

    // The picture's popup menu, opened by a right press on the picture.
    QMenu* PopupMenu2 = nullptr;
    QAction* R1 = nullptr;
    QAction* G01 = nullptr;
    QAction* B01 = nullptr;
    QAction* X01 = nullptr;
    QAction* Y01 = nullptr;
    QAction* Weissabgleich1 = nullptr;

    void ImageMouseDown(QPoint position);
    void ImageMouseMove(QPoint position);
    void ImageMouseUp(QPoint position);
    // The rectangle normalised after a drag, and its panel text.
    void berechne_capture();
    void Clip1Click(); // "Clip erstellen"
    void mClip();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void auslesen(QPoint position);

    shell::TSDIAppForm& form_;
    EditCommands& edit_;
};

} // namespace bildax::editing
