// The edit commands with the pixel commands attached and their four dialogs
// created, the program-wide values they share back at 0, and the mouse on
// the picture control.
#pragma once

#include "common/colour_offsets.h"
#include "editing/core/pixel_callbacks.h"
#include "editing/dialogs/neufilter.h"
#include "editing/dialogs/neuhelligkeit.h"
#include "editing/dialogs/neurgb.h"
#include "editing/dialogs/randdialog.h"
#include "editing/pixel_commands.h"
#include "editing_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

#include <string_view>

namespace bildax::editing {

inline void resetPixelValues() {
    farbversatz_zuruecksetzen();
    weissOffset = {};
    mausPixel = {};
    randBreiten = {};
    randFarbe = 0;
}

class PixelTest : public EditingTest {
protected:
    PixelCommands& pixel = f.attach<PixelCommands>(commands);

    void SetUp() override {
        resetPixelValues();
        f.addForm("TRanddialog", std::make_unique<TRanddialog>(f));
        f.addForm("Tneufilter", std::make_unique<Tneufilter>(f));
        f.addForm("TneuRGB", std::make_unique<TneuRGB>(f));
        f.addForm("TneuHelligkeit", std::make_unique<TneuHelligkeit>(f));
        EditingTest::SetUp();
    }
    void TearDown() override {
        resetPixelValues();
        EditingTest::TearDown();
    }

    // Chooses a menu item or a function-bar button by name.
    void waehle(std::string_view name) {
        if (name.starts_with("grbutton")) {
            f.button(name).click();
        } else {
            f.action(name).trigger();
        }
    }

    // A mouse event on the picture control at display coordinates.
    void maus(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(f.Image->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(f.Image, &event);
    }
    // A drag with the left button from one point to another.
    void ziehe(QPoint von, QPoint bis) {
        maus(QEvent::MouseButtonPress, von);
        maus(QEvent::MouseMove, (von + bis) / 2);
        maus(QEvent::MouseMove, bis);
        maus(QEvent::MouseButtonRelease, bis);
    }
};

} // namespace bildax::editing
