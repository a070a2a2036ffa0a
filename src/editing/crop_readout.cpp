/*
 * Reads out the pixel under the mouse, lets the user drag a crop rectangle and crops the picture
 * to it. As event filter on form.Image it turns press, move and release into changes of
 * form_.bild, where clipZiehen marks a running drag and clipStart and clipEnde hold its corners.
 * The release puts the corners in order through berechne_capture, and a later Clip1 command has
 * mClip apply them. Apart from any drag, each move refreshes mausPixel, the colour the white
 * balance starts from.
 */
#include "editing/crop_readout.h"

#include "editing/core/crop_rectangle.h"
#include "editing/core/pixel_callbacks.h"
#include "editing/edit_commands.h"
#include "platform/dib/dib.h"
#include "platform/fximage/fx_image.h"
#include "platform/ui/interaction.h"
#include "shell/main_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace bildax::editing {
namespace {

QAction* caption(QMenu& menu, const char* name, const char* text) {
    QAction* action = menu.addAction(QString::fromLatin1(text));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

CropReadout::CropReadout(shell::TSDIAppForm& form, EditCommands& edit) : form_(form), edit_(edit) {
    PopupMenu2 = new QMenu(form.Image);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    R1 = caption(*PopupMenu2, "R1", "R = 0");
    G01 = caption(*PopupMenu2, "G01", "G = 0");
    B01 = caption(*PopupMenu2, "B01", "B = 0");
    PopupMenu2->addSeparator();
    X01 = caption(*PopupMenu2, "X01", "X = 0");
    Y01 = caption(*PopupMenu2, "Y01", "Y = 0");
    PopupMenu2->addSeparator();
    Weissabgleich1 = caption(*PopupMenu2, "Weissabgleich1", "Weissabgleich");
    // No pixel has been read yet; auslesen switches this entry at each reading.
    Weissabgleich1->setEnabled(false);

    form.Image->setMouseTracking(true); // moves without a button are read out too
    form.Image->installEventFilter(this);
    form.connectCommand("Clip1", [this] { Clip1Click(); });
}

// Returning false lets the picture control handle the event too; only the right press is
// swallowed.
bool CropReadout::eventFilter(QObject* watched, QEvent* event) {
    if (watched != form_.Image) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::RightButton) {
            // The right press opens the popup menu and is no drag.
            auslesen(at);
            // The reading comes first, so the captions and mausPixel already belong to the clicked
            // pixel when the menu appears.
            PopupMenu2->popup(mouse->globalPosition().toPoint());
            return true;
        }
        ImageMouseDown(at);
        return false;
    }
    case QEvent::MouseMove:
        ImageMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    case QEvent::MouseButtonRelease:
        ImageMouseUp(static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    default:
        return false;
    }
}

// A second button pressed during a drag does not restart it. Both corners begin at the same point,
// so a click without movement ends as no rectangle.
void CropReadout::ImageMouseDown(QPoint position) {
    PictureState& bild = form_.bild;
    if (bild.aktDib == 0 || bild.clipZiehen) {
        return;
    }
    bild.clipZiehen = true;
    bild.clipStart = bild.clipEnde = {position.x(), position.y()};
}

void CropReadout::ImageMouseMove(QPoint position) {
    auslesen(position);
    PictureState& bild = form_.bild;
    // The corners stay unordered while the drag runs; ordering and panel text wait for the
    // release.
    if (bild.clipZiehen) {
        bild.clipEnde = {position.x(), position.y()};
    }
}

// A release with no drag begun is ignored and leaves the earlier rectangle alone.
void CropReadout::ImageMouseUp(QPoint position) {
    PictureState& bild = form_.bild;
    if (bild.aktDib == 0 || !bild.clipZiehen) {
        return;
    }
    bild.clipEnde = {position.x(), position.y()};
    bild.clipZiehen = false;
    berechne_capture();
}

// Positions are display coordinates, not scaled by the zoom. Outside the picture the colour
// captions go blank, mausPixel becomes 0 and the white balance is disabled; otherwise those zeros
// would count as a picked black and give offsets of 255.
void CropReadout::auslesen(QPoint position) {
    // The display copy in the picture control, not aktDib.
    const fx::Picture& angezeigt = form_.Image->keptPicture();
    std::optional<Kanaele> farbe;
    if (angezeigt.valid(position)) {
        const QRgb c = angezeigt.pixel(position);
        farbe = Kanaele{static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                        static_cast<std::uint8_t>(qBlue(c))};
    }
    R1->setText(QString());
    G01->setText(QString());
    B01->setText(QString());
    X01->setText(QStringLiteral("X = %1").arg(position.x()));
    Y01->setText(QStringLiteral("Y = %1").arg(position.y()));
    if (farbe) {
        mausPixel = *farbe;
        R1->setText(QStringLiteral("R = %1").arg(farbe->rot));
        G01->setText(QStringLiteral("G = %1").arg(farbe->gruen));
        B01->setText(QStringLiteral("B = %1").arg(farbe->blau));
    } else {
        mausPixel = {};
    }
    Weissabgleich1->setEnabled(farbe.has_value());
    form_.mauspos->setText(QString::fromStdString(mauspos_text(position.x(), position.y(), farbe)));
}

// The ordered corners go back into bild because mClip reads them from there. A drag from x 40 to x
// 40 is stored as four zeros and so erases the earlier rectangle.
void CropReadout::berechne_capture() {
    PictureState& bild = form_.bild;
    const ClipEcken clip = normalisiere_clip(bild.clipStart, bild.clipEnde);
    bild.clipStart = clip.start;
    bild.clipEnde = clip.ende;
    form_.clips->setText(QString::fromStdString(clip_text(clip)));
}

void CropReadout::Clip1Click() {
    if (form_.work().refuse()) {
        return;
    }
    const PictureState& bild = form_.bild;
    // Both x values 0 mean no rectangle: ordered corners that enclose an area differ in x, so they
    // cannot both be 0.
    if (bild.aktDib == 0 || (bild.clipEnde.x == 0 && bild.clipStart.x == 0)) {
        return;
    }
    mClip();
}

void CropReadout::mClip() {
    if (form_.bild.aktDib == 0) {
        ui::interaction().beep();
        return;
    }
    const PictureState& bild = form_.bild;
    // Scaling comes before limiting, because dibBreite and dibHoehe are picture pixels while the
    // stored corners are display positions.
    const std::optional<Zuschnitt> z =
        aufs_bild(zuschnitt({bild.clipStart, bild.clipEnde}, form_.zoomItem(), bild.anzeigeHoehe,
                            bild.dibHoehe),
                  bild.dibBreite, bild.dibHoehe);
    if (!z) {
        // Nothing of the rectangle lies on the picture: nothing to crop.
        ui::interaction().beep();
        return;
    }
    // The rectangle stays: cropping again applies it to the new picture.
    edit_.rahmen(Sperre::Ja, [this, &z] {
        // z is captured by reference, so rahmen has to run this before mClip returns. aktDib is
        // read only here, which gives the handle current at that moment.
        return dib::STRETCHDIB(form_.bild.aktDib, z->breite, z->hoehe, &z->rechteck);
    });
}

} // namespace bildax::editing
