// Showing a picture at the current zoom, the caption, the undo snapshot and
// clearing the display.
#include "shell/main_window.h"

#include "platform/dib/dib.h"
#include "platform/dibqt/dib_qt.h"
#include "platform/fximage/fx_image.h"
#include "platform/ui/interaction.h"
#include "platform/ui/screen_cursor.h"
#include "shell/zoom.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace bildax::shell {

namespace {

constexpr int kScrollStep = 4;

void showScrollBars(QScrollArea& box, bool visible) {
    const Qt::ScrollBarPolicy policy = visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    box.setHorizontalScrollBarPolicy(policy);
    box.setVerticalScrollBarPolicy(policy);
    if (visible) {
        for (QScrollBar* bar : {box.horizontalScrollBar(), box.verticalScrollBar()}) {
            bar->setSingleStep(kScrollStep);
            bar->setValue(0);
        }
    }
}

std::string fileNamePart(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

int TSDIAppForm::zoomItem() const {
    const int item = anzeige->currentIndex();
    return item >= 0 && item < ZoomItemCount ? item : Zoom100;
}

void TSDIAppForm::ShowNewDib(mem::Handle h) {
    if (h == 0) {
        return;
    }
    // Work queued before may run here, and may even free h: the lock below
    // finds that out.
    QCoreApplication::processEvents();
    dib::BITMAPINFOHEADER header{};
    {
        const mem::Lock lock(h);
        if (!lock) {
            ui::interaction().beep();
            ui::interaction().message(this,
                                      QStringLiteral("Fehler bei Lock.Bitte nochmal versuchen !!"));
            return;
        }
        if (!dib::DIBINFO(h, &header)) {
            return; // no picture in this block: nothing to show
        }
    }
    bild.dibBreite = header.biWidth;
    bild.dibHoehe = header.biHeight;
    bild.dibFarbtiefe = header.biBitCount;

    shownZoom_ = zoomItem();
    const DisplaySize size = displaySize(shownZoom_, bild.dibBreite, bild.dibHoehe);
    bild.anzeigeBreite = size.width;
    bild.anzeigeHoehe = size.height;
    // At 100 % the display copy would be an exact copy of h: the control
    // shows h itself.
    const mem::Handle copy =
        size.stretched ? dib::STRETCHDIB(h, size.width, size.height, nullptr) : 0;
    const mem::Handle shown = size.stretched ? copy : h;

    Image->setFixedSize(size.width, size.height);
    showScrollBars(*ScrollBox, true);

    // The control reads the rows of the DIB it shows where they lie, so no
    // bitmap of the whole picture is made: a picture is held once, however
    // large. Freeing the display copy, or the caller's h later, only
    // invalidates the handle; its bytes stay while the control shows them.
    // A failed copy leaves the control empty.
    Image->setPicture(dib::dibPicture(shown));

    QCoreApplication::processEvents();
    if (copy != 0) {
        mem::GlobalFree(copy);
    }
}

void TSDIAppForm::takePicture(mem::Handle r) {
    work_.require("takePicture");
    if (r == 0 || r == bild.aktDib) {
        return;
    }
    if (bild.aktDib != 0) {
        mem::GlobalFree(bild.aktDib);
    }
    bild.aktDib.h_ = r;
}

void TSDIAppForm::showNewPicture(mem::Handle r) {
    takePicture(r);
    if (r != 0) {
        ShowNewDib(bild.aktDib);
    }
}

bool TSDIAppForm::takePictureCopy(mem::Handle h) {
    work_.require("takePictureCopy");
    const mem::Handle copy = dib::COPYHANDLE(h);
    if (copy == 0) {
        return false;
    }
    takePicture(copy);
    return true;
}

void TSDIAppForm::restoreUndo() {
    work_.require("restoreUndo");
    if (bild.undoDib == 0) {
        return;
    }
    // The snapshot stays: undo twice gives the same picture.
    showNewPicture(dib::COPYHANDLE(bild.undoDib));
}

void TSDIAppForm::zeige_Filetitel() {
    if (bild.aktDateiname.empty()) {
        setWindowTitle(QString::fromLatin1(kBanner));
        return;
    }
    bild.letzterDateiname = bild.aktDateiname;
    setWindowTitle(QString::fromUtf8(captionPrefix(zoomItem())) +
                   QString::fromStdString(fileNamePart(bild.aktDateiname)));
}

void TSDIAppForm::save_dib() {
    work_.require("save_dib");
    if (bild.undoDib != 0) {
        mem::GlobalFree(bild.undoDib);
    }
    bild.undoDib.h_ = bild.aktDib != 0 ? dib::COPYHANDLE(bild.aktDib) : 0;
}

void TSDIAppForm::clip_zuruecksetzen() {
    bild.clipStart = {};
    bild.clipEnde = {};
    clips->setText(QStringLiteral("[0,0 x 0,0]"));
}

void TSDIAppForm::leere_Anzeige() {
    work_.require("leere_Anzeige");
    Image->clear();
    showScrollBars(*ScrollBox, false);
    bild.aktDateiname.clear();
    bild.letzterDateiname.clear();
    zeige_Filetitel();
    if (bild.aktDib != 0) {
        mem::GlobalFree(bild.aktDib);
    }
    bild.aktDib.h_ = 0;
    clip_zuruecksetzen();
}

void TSDIAppForm::clearbtnClick() {
    if (work_.refuse()) {
        return;
    }
    const PictureWork::Scope scope(work_);
    sperre_alles();
    leere_Anzeige();
    gib_frei();
}

void TSDIAppForm::Lschen1Click() {
    if (work_.refuse()) {
        return;
    }
    const PictureWork::Scope scope(work_);
    sperre_alles();
    save_dib();
    leere_Anzeige();
    gib_frei();
}

void TSDIAppForm::anzeigeChange() {
    if (bild.aktDib == 0) {
        return;
    }
    // The display reads aktDib while pending messages run. A refused change
    // puts the list back to the zoom of the picture on screen, so list,
    // caption and display keep agreeing.
    if (work_.refuse()) {
        anzeige->setCurrentIndex(shownZoom_);
        return;
    }
    const PictureWork::Scope scope(work_);
    ui::setScreenCursor(Qt::WaitCursor);
    zeige_Filetitel();
    ShowNewDib(bild.aktDib);
    ui::setScreenCursor(Qt::ArrowCursor);
}

} // namespace bildax::shell
