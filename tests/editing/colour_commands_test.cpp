// The colour commands in their frame: which take the undo snapshot and
// which change the picture, always to 24 bits; the launchers without a
// picture; the white balance from the popup menu; values fixed while a
// transform lets events run.
#include "editing/dialogs/spin_edit.h"
#include "pixel_fixture.h"
#include "platform/ui/colour_box.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSlider>

#include <functional>
#include <optional>

namespace bildax::editing {
namespace {

using Script = test::ScriptedInteraction::DialogScript;

enum class Schliessen { Ok, Abbruch, Schliessfeld };

// Relies on the dialogs sharing the object names BitBtn1 for Ok and BitBtn3 for Abbruch. close()
// stands for the close box, which the commands treat differently from Abbruch.
void schliesse(QDialog& d, Schliessen wie) {
    switch (wie) {
    case Schliessen::Ok:
        d.findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->click();
        break;
    case Schliessen::Abbruch:
        d.findChild<QAbstractButton*>(QStringLiteral("BitBtn3"))->click();
        break;
    case Schliessen::Schliessfeld:
        d.close();
        break;
    }
}

// Returns a script for later use. It captures the value and the way of closing by copy, so it can
// sit in a table and run long after this call has ended.
Script helligkeit(int wert, Schliessen wie = Schliessen::Ok) {
    return [=](QDialog& d) {
        static_cast<TneuHelligkeit&>(d).Helligkeit->setValue(wert);
        schliesse(d, wie);
    };
}

Script anteile(int rot, int gruen, int blau, Schliessen wie = Schliessen::Ok) {
    return [=](QDialog& d) {
        // The cast is unchecked, so this script may be registered under the name TneuRGB and no
        // other; the same holds for the other script makers with their dialogs.
        auto& dialog = static_cast<TneuRGB&>(d);
        dialog.Rotanteil->setValue(rot);
        dialog.gruenanteil->setValue(gruen);
        dialog.blauanteil->setValue(blau);
        schliesse(d, wie);
    };
}

// Ticks the left edge, types its width and picks the colour.
Script linkerRand(int breite, std::uint32_t farbe) {
    return [=](QDialog& d) {
        auto& dialog = static_cast<TRanddialog&>(d);
        // Ticking the box comes first because that is when the width field takes its maximum from
        // the picture shown. A width set earlier would be held to the old maximum.
        dialog.randlinks->setChecked(true);
        dialog.linkswert->setValue(breite);
        // The colour has red in its lowest byte: 0x0000FF gives the border r 255, g 0 and b 0
        // expected in the table below.
        dialog.randfarbe->setColour(farbe);
        schliesse(d, Schliessen::Ok);
    };
}

// Each pixel through f (r, g, b by reference).
QImage jedesPixel(const QImage& in, const std::function<void(int x, int&, int&, int&)>& f) {
    // Works on a 32 bit copy, because setPixel() on a palette picture would take an index and not
    // a colour.
    QImage out = in.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            int r = qRed(c), g = qGreen(c), b = qBlue(c);
            // The channels are plain ints, so f may calculate beyond 255 or below 0, but it has to
            // bring them back into range: qRgb() keeps just the low eight bits and would turn 300
            // into 44.
            f(x, r, g, b);
            out.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return out;
}

// Holds a channel at its ends instead of wrapping: 200 + 128 gives 255, and 100 - 127 gives 0.
int grenze(int v) { return std::clamp(v, 0, 255); }

// A picture of 256 colours, so every command starts from 8 bits.
QImage palettised() { return distinctPicture(20, 10).convertToFormat(QImage::Format_Indexed8); }

TEST_F(PixelTest, WithoutPictureTheLaunchersDoNothingAndTheCommandsBeep) {
    // Beeps expected from choosing each item without a picture. Inverting works at once and beeps;
    // the items that would first show a dialog or an instruction stay silent.
    struct Case {
        const char* name;
        int beeps;
    };
    const Case cases[] = {
        {"Invertieren1", 1}, {"grbutton8", 1}, {"RGB1", 0},         {"grbutton7", 0},
        {"Helligkeit1", 0},  {"grbutton9", 0}, {"Weiabgleich1", 0}, {"Filteranwenden1", 0},
        {"grbutton10", 0},   {"Clip1", 0},
    };
    for (const Case& c : cases) {
        // The beep count runs on through the whole test, so each step compares with the count
        // before it.
        const int before = ui.beeps();
        waehle(c.name);
        EXPECT_EQ(ui.beeps() - before, c.beeps) << c.name;
    }
    EXPECT_TRUE(ui.dialogsShown().isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
    // The work after a dialog beeps without a picture.
    const int before = ui.beeps();
    // These five calls skip the launchers and go straight to the work that follows a dialog. Each
    // finds no picture and beeps once, which makes five.
    pixel.farben.mRGB();
    pixel.farben.mHelligkeit();
    pixel.farben.mweissab();
    pixel.filter.frei_filter();
    pixel.ausschnitt.mClip();
    EXPECT_EQ(ui.beeps() - before, 5);
    pixel.farben.Weissabgleich1Click(); // the popup's item: nothing
    EXPECT_EQ(ui.beeps() - before, 5);
    EXPECT_EQ(f.bild.undoDib, 0u);
}

TEST_F(PixelTest, BorderDialogIsShownWithoutAPictureThenItBeeps) {
    ui.onDialog(QStringLiteral("TRanddialog"), linkerRand(3, 0x0000FF));
    waehle("Umrandung1");
    EXPECT_EQ(ui.dialogsShown(), QStringList{QStringLiteral("TRanddialog")});
    // The beep comes from the command after the dialog has closed. The border launcher, unlike the
    // others, does not look for a picture first.
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(f.bild.aktDib, 0u);
    EXPECT_EQ(f.bild.undoDib, 0u);
}

TEST_F(PixelTest, EachCommandTakesTheSnapshotAndChangesThePictureAsItsRowSays) {
    // One row is one command run on a fresh picture. Without a name the white balance is called
    // directly, and without a dialog no script is registered. `snapshot` and `neu` are separate
    // because brightness 0 takes a snapshot and still leaves the picture as it was.
    struct Case {
        const char* what;
        const char* name;   // menu item or button
        const char* dialog; // scripted with `script`
        Script script;
        std::function<void()> vorher; // values set before the command
        bool snapshot;
        // The new picture from the one shown (no function: the picture stays).
        std::function<QImage(const QImage&)> neu;
    };
    const Case cases[] = {
        {"invert",
         "Invertieren1",
         nullptr,
         {},
         {},
         true,
         [](const QImage& i) {
             // No limit is needed here, since 255 - v stays within 0 to 255 for every channel
             // value.
             return jedesPixel(i, [](int, int& r, int& g, int& b) {
                 r = 255 - r;
                 g = 255 - g;
                 b = 255 - b;
             });
         }},
        {"colour shares",
         "grbutton7",
         "TneuRGB",
         anteile(128, 0, -127),
         {},
         true,
         [](const QImage& i) {
             // Green has a share of 0 and passes through unchanged, while red and blue are held at
             // the ends of their range.
             return jedesPixel(i, [](int, int& r, int&, int& b) {
                 r = grenze(r + 128);
                 b = grenze(b - 127);
             });
         }},
        {"colour shares all 0", "RGB1", "TneuRGB", anteile(0, 0, 0), {}, false, {}},
        {"colour shares moved, then Abbruch",
         "RGB1",
         "TneuRGB",
         anteile(40, 0, 0, Schliessen::Abbruch),
         {},
         false,
         {}},
        {"red -30 through the close box",
         "RGB1",
         "TneuRGB",
         anteile(-30, 0, 0, Schliessen::Schliessfeld),
         {},
         true,
         [](const QImage& i) {
             // The close box counts as Ok here: the -30 is applied, whereas Abbruch in the row
             // above throws its 40 away.
             return jedesPixel(i, [](int, int& r, int&, int&) { r = grenze(r - 30); });
         }},
        {"brightness",
         "Helligkeit1",
         "TneuHelligkeit",
         helligkeit(50),
         {},
         true,
         [](const QImage& i) {
             return jedesPixel(i, [](int, int& r, int& g, int& b) {
                 r = grenze(r + 50);
                 g = grenze(g + 50);
                 b = grenze(b + 50);
             });
         }},
        {"brightness 0", "grbutton9", "TneuHelligkeit", helligkeit(0), {}, true, {}},
        {"brightness 50, then Abbruch",
         "Helligkeit1",
         "TneuHelligkeit",
         helligkeit(50, Schliessen::Abbruch),
         {},
         true,
         {}},
        {"border",
         "Umrandung1",
         "TRanddialog",
         linkerRand(12, 0x0000FF),
         {},
         true,
         [](const QImage& i) {
             return jedesPixel(i, [](int x, int& r, int& g, int& b) {
                 // Column 12 belongs to the border as well, so a width of 12 colours columns 0 to
                 // 12 of the 20.
                 if (x <= 12) {
                     r = 255;
                     g = 0;
                     b = 0;
                 }
             });
         }},
        {"no border",
         "Umrandung1",
         "TRanddialog",
         [](QDialog& d) {
             // The border dialog keeps its state between showings, so the tick set by the row
             // before has to be taken out again.
             static_cast<TRanddialog&>(d).randlinks->setChecked(false);
             schliesse(d, Schliessen::Ok);
         },
         {},
         true,
         {}},
        {"white balance",
         nullptr,
         nullptr,
         {},
         [] {
             // The picked pixel lacks 55, 35 and 0 to pure white; these become the offsets for the
             // whole picture.
             mausPixel = {200, 220, 255};
         },
         true,
         [](const QImage& i) {
             return jedesPixel(i, [](int, int& r, int& g, int& b) {
                 // White balance wraps round instead of stopping at 255: a red of 210 becomes 265
                 // and ends as 9.
                 r = (r + 55) % 256;
                 g = (g + 35) % 256;
                 b = b % 256;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dialog != nullptr) {
            ui.onDialog(QString::fromLatin1(c.dialog), c.script);
        }
        zeige(palettised());
        // Gives the undo slot a known picture that differs from the one now shown. Without it, a
        // command that took no snapshot could not be told from one that did.
        waehle("Spiegeln1"); // a snapshot of the picture before this one
        const QImage earlier = pixels(f.bild.undoDib);
        const mem::Handle shown = f.bild.aktDib;
        const QImage before = pixels(shown);
        if (c.vorher) {
            c.vorher();
        }
        if (c.name != nullptr) {
            waehle(c.name);
        } else {
            pixel.farben.Weissabgleich1Click();
        }
        EXPECT_EQ(pixels(f.bild.undoDib), c.snapshot ? before : earlier);
        if (c.neu) {
            // A changed picture arrives under a new handle and the old one must have been freed.
            // An unchanged picture keeps its handle and its 8 bits, so it was not even converted.
            EXPECT_NE(f.bild.aktDib, shown);
            EXPECT_FALSE(mem::GlobalIsValid(shown));
            EXPECT_EQ(depthOf(f.bild.aktDib), 24);
            EXPECT_EQ(f.bild.dibFarbtiefe, 24);
            EXPECT_EQ(pixels(f.bild.aktDib), c.neu(before));
            EXPECT_EQ(f.Image->picture().convertToFormat(QImage::Format_RGB32), c.neu(before));
        } else {
            EXPECT_EQ(f.bild.aktDib, shown);
            EXPECT_EQ(depthOf(f.bild.aktDib), 8);
        }
        EXPECT_TRUE(f.button("OpenBtn").isEnabled()); // unlocked again
    }
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(PixelTest, InvertingTwiceGivesTheFirstColoursBackInTrueColour) {
    const QImage start = palettised();
    zeige(start);
    waehle("grbutton8");
    waehle("Invertieren1");
    // 255 - (255 - v) is v again, so the colours match exactly, but the depth stays at 24 bits and
    // does not return to the palette.
    EXPECT_EQ(pixels(f.bild.aktDib), start.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(depthOf(f.bild.aktDib), 24);
}

TEST_F(PixelTest, WhiteBalanceInstructionAndThePickedPixelFromThePopupMenu) {
    QImage start = distinctPicture(16, 8);
    start.setPixel(5, 3, qRgb(200, 220, 255));
    // A second pixel with different colours shows that the offsets of the picked one are applied
    // to the whole picture.
    start.setPixel(6, 3, qRgb(210, 100, 255));
    zeige(start);
    waehle("Weiabgleich1");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().front(),
              QStringLiteral("Bitte wählen Sie einen Punkt in der Grafik\n"
                             "aus, der reines Weiß (R=255, B=255, G=255) enthalten soll,\n"
                             "drücken sie dann die rechte Maustaste und wählen Weißabgleich."));
    // The menu item just shows the instruction; the snapshot is taken later, when the popup entry
    // does the work.
    EXPECT_EQ(f.bild.undoDib, 0u);

    // The underscore keeps this local from hiding the fixture's maus(), which is called on the
    // next line.
    CropReadout& maus_ = pixel.ausschnitt;
    maus(QEvent::MouseButtonPress, {5, 3}, Qt::RightButton);
    EXPECT_TRUE(maus_.PopupMenu2->isVisible());
    EXPECT_TRUE(maus_.Weissabgleich1->isEnabled());
    EXPECT_FALSE(f.bild.clipZiehen); // a right press is no drag
    maus_.Weissabgleich1->trigger();
    // trigger() runs the entry without closing the menu, so the menu is hidden by hand.
    maus_.PopupMenu2->hide();
    EXPECT_EQ(weissOffset, (Kanaele{55, 35, 0}));
    const QImage balanced = pixels(f.bild.aktDib);
    EXPECT_EQ(balanced.pixel(5, 3), qRgb(255, 255, 255));
    // 210 + 55 is 265 and wraps to 9, 100 + 35 is 135, and 255 + 0 stays.
    EXPECT_EQ(balanced.pixel(6, 3), qRgb(9, 135, 255));
    EXPECT_EQ(pixels(f.bild.undoDib), start);
}

// While a transform runs, code 3 lets events run: a dialog or the open
// command may change the values then, and commands may be chosen.
TEST_F(PixelTest, ValuesAreFixedAtTheStartAndCommandsChosenMeanwhileAreRefused) {
    QImage start(300, 500, QImage::Format_RGB32); // several bands, so code 3 comes
    start.fill(qRgb(100, 100, 100));
    zeige(start);
    ui.onDialog(QStringLiteral("TneuHelligkeit"), helligkeit(40));
    // Stays empty if the queued call below does not run at all, which a plain bool could not tell
    // from false.
    std::optional<bool> duringTransform;
    const int beeps = ui.beeps();
    // Queued before the command is chosen, so it runs when events are next handled. The check for
    // true afterwards proves that this happened inside the transform and not before it.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            duringTransform = FesteWerte::aktiv();
            // Must have no effect on the running transform: the result is 100 + 40 = 140, not 220.
            hellDelta = 120;
            farbversatz_zuruecksetzen();
            waehle("Invertieren1");
            waehle("Spiegeln1");
            waehle("Rckgngig1");
        },
        Qt::QueuedConnection);
    waehle("Helligkeit1");
    EXPECT_EQ(duringTransform, std::optional<bool>(true));
    EXPECT_EQ(ui.beeps() - beeps, 3); // the three refusals
    QImage expected(300, 500, QImage::Format_RGB32);
    expected.fill(qRgb(140, 140, 140));
    EXPECT_EQ(pixels(f.bild.aktDib), expected);
    // Undo was among the refused commands, so the snapshot still holds the grey picture from the
    // start.
    EXPECT_EQ(pixels(f.bild.undoDib), start);
    EXPECT_FALSE(f.work().running());
}

} // namespace
} // namespace bildax::editing
