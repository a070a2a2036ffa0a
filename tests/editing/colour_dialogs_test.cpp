// The brightness, colour-share and border dialogs: what each way of closing
// them leaves in the values the commands read, their controls and help.
#include "editing/dialogs/spin_edit.h"
#include "pixel_fixture.h"
#include "platform/ui/colour_box.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <functional>

namespace bildax::editing {
namespace {

// Shows one of the window's own dialogs with a script acting as the user. The tests then read the
// shared values such as hellDelta or randBreiten, which is where the commands find what was
// chosen.
class ColourDialogTest : public PixelTest {
protected:
    // Runs the dialog with the script as the user.
    template <class D> int zeigeDialog(std::function<void(D&)> script) {
        // The window hands out the same dialog object each time, so controls keep their state from
        // one showing to the next unless the dialog resets them itself.
        D& dialog = f.dialog<D>();
        ui.onDialog(test::dialogName(dialog), [script](QDialog& d) { script(static_cast<D&>(d)); });
        return ui::interaction().exec(dialog);
    }
};

TEST_F(ColourDialogTest, SlidersAndCaptions) {
    TneuHelligkeit& hell = f.dialog<TneuHelligkeit>();
    TneuRGB& rgb = f.dialog<TneuRGB>();
    EXPECT_EQ(hell.windowTitle(), QStringLiteral("Helligkeit verändern"));
    EXPECT_EQ(rgb.windowTitle(), QStringLiteral("RBG Anteile verändern"));
    for (QSlider* s : {hell.Helligkeit, rgb.Rotanteil, rgb.gruenanteil, rgb.blauanteil}) {
        EXPECT_EQ(s->minimum(), -127) << s->objectName().toStdString();
        EXPECT_EQ(s->maximum(), 128);
        EXPECT_EQ(s->singleStep(), 10);
        EXPECT_EQ(s->value(), 0);
    }
    EXPECT_EQ(hell.Helligkeit->statusTip(), QStringLiteral("Helligkeit einstellen"));
    EXPECT_EQ(rgb.gruenanteil->statusTip(), QStringLiteral("Stärke der Grünanteile"));
    EXPECT_EQ(hell.buttons.ok->statusTip(), QStringLiteral("Änderung durchführen"));
    EXPECT_EQ(rgb.buttons.abbruch->statusTip(), QStringLiteral("Beenden"));
    // The help test at the end finds the button by this object name.
    EXPECT_EQ(rgb.buttons.hilfe->objectName(), QStringLiteral("rsFlyOverButton1"));
    EXPECT_TRUE(hell.buttons.ok->isDefault());
}

TEST_F(ColourDialogTest, BrightnessByEachWayOfClosing) {
    // `hellDelta` in a row is the value expected once the dialog has closed in the way that the
    // script describes.
    struct Case {
        const char* how;
        std::function<void(TneuHelligkeit&)> script;
        int hellDelta;
    };
    const Case cases[] = {
        {"Ok after 50",
         [](TneuHelligkeit& d) {
             d.Helligkeit->setValue(50);
             d.buttons.ok->click();
         },
         50},
        {"Abbruch after 50",
         [](TneuHelligkeit& d) {
             d.Helligkeit->setValue(50);
             d.buttons.abbruch->click();
         },
         0},
        {"Ok without moving", [](TneuHelligkeit& d) { d.buttons.ok->click(); }, 0},
        {"close box after -120",
         [](TneuHelligkeit& d) {
             // The close box keeps the moved value, just as Ok does; among these ways of closing,
             // Abbruch alone throws a moved value away.
             d.Helligkeit->setValue(-120);
             d.close();
         },
         -120},
    };
    for (const Case& c : cases) {
        // A leftover that no row expects. The check inside the script shows that it is cleared
        // when the dialog appears and not when it closes.
        hellDelta = 77; // each showing starts at 0
        zeigeDialog<TneuHelligkeit>([&](TneuHelligkeit& d) {
            EXPECT_EQ(hellDelta, 0) << c.how;
            EXPECT_EQ(d.Helligkeit->value(), 0) << c.how;
            c.script(d);
        });
        EXPECT_EQ(hellDelta, c.hellDelta) << c.how;
    }
}

TEST_F(ColourDialogTest, ColourSharesByEachWayOfClosing) {
    struct Case {
        const char* how;
        std::function<void(TneuRGB&)> script;
        std::array<int, 3> rgbDelta;
    };
    const Case cases[] = {
        {"Ok",
         [](TneuRGB& d) {
             d.Rotanteil->setValue(10);
             d.gruenanteil->setValue(-20);
             d.blauanteil->setValue(128);
             d.buttons.ok->click();
         },
         {10, -20, 128}},
        {"Abbruch",
         [](TneuRGB& d) {
             d.Rotanteil->setValue(10);
             d.buttons.abbruch->click();
         },
         {0, 0, 0}},
        {"close box after red -30",
         [](TneuRGB& d) {
             d.Rotanteil->setValue(-30);
             d.close();
         },
         {-30, 0, 0}},
        // Beyond the slider's range.
        {"limits",
         [](TneuRGB& d) {
             // The slider holds 500 at its maximum of 128 and -500 at its minimum of -127. Green
             // is not touched and stays 0.
             d.Rotanteil->setValue(500);
             d.blauanteil->setValue(-500);
             d.buttons.ok->click();
         },
         {128, 0, -127}},
    };
    for (const Case& c : cases) {
        // Three different leftovers, so a share that is not reset on showing would be noticed and
        // could be told from the others.
        rgbDelta = {1, 2, 3};
        zeigeDialog<TneuRGB>([&](TneuRGB& d) {
            EXPECT_EQ(rgbDelta, (std::array<int, 3>{})) << c.how;
            c.script(d);
        });
        EXPECT_EQ(rgbDelta, c.rgbDelta) << c.how;
    }
}

TEST_F(ColourDialogTest, BorderDialogKeepsItsStateBetweenShowings) {
    TRanddialog& d = f.dialog<TRanddialog>();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Rand um Grafik einfügen"));
    for (SpinEdit* s : {d.linkswert, d.rechtswert, d.obenwert, d.untenwert}) {
        // isHidden() is used because the dialog has not been shown yet: isVisible() would be false
        // for every child, whether hidden on its own account or not.
        EXPECT_TRUE(s->isHidden());
        EXPECT_EQ(s->statusTip(), QStringLiteral("Breite des Rands"));
    }
    EXPECT_EQ(d.randlinks->text(), QStringLiteral("Linker Rand"));
    EXPECT_EQ(d.randunten->statusTip(), QStringLiteral("Unten einen Rand einfügen"));
    EXPECT_EQ(d.randfarbe->count(), ui::ColourBox::kStandardCount);
    EXPECT_EQ(d.randfarbe->colour(), 0u);

    // Width and height differ widely, so the maxima tell which one a field uses: 640 for the left
    // edge and 30 for the top.
    zeige(distinctPicture(640, 30));
    // Tick "Linker Rand", type 12, pick red, Ok.
    zeigeDialog<TRanddialog>([](TRanddialog& r) {
        r.randlinks->setChecked(true);
        EXPECT_TRUE(r.linkswert->isVisible());
        EXPECT_EQ(r.linkswert->maximum(), 640);
        // Goes through the line edit as typing would, to check that a typed width reaches
        // randBreiten when Ok is clicked.
        r.linkswert->lineEdit()->setText(QStringLiteral("12"));
        r.randfarbe->setColour(0x0000FF);
        r.buttons.ok->click();
    });
    // The left width comes first and the right one second, as the 640 further down shows.
    EXPECT_EQ(randBreiten, (Randbreiten{12, 0, 0, 0}));
    EXPECT_EQ(randFarbe, 0x0000FFu);
    // The next showing still shows the tick and 12; ticking and unticking
    // "Oben" hides its spin edit with 0; a typed width beyond the picture
    // is kept within it.
    zeigeDialog<TRanddialog>([](TRanddialog& r) {
        EXPECT_TRUE(r.randlinks->isChecked());
        EXPECT_EQ(r.linkswert->wert(), 12);
        r.randoben->setChecked(true);
        EXPECT_EQ(r.obenwert->maximum(), 30);
        r.obenwert->setValue(9);
        // Taking the tick out drops the 9 as well, so the hidden field cannot add a border at the
        // top.
        r.randoben->setChecked(false);
        EXPECT_TRUE(r.obenwert->isHidden());
        EXPECT_EQ(r.obenwert->wert(), 0);
        r.randrechts->setChecked(true);
        // 5000 is held to the picture's width, which gives the 640 expected for the right edge.
        r.rechtswert->lineEdit()->setText(QStringLiteral("5000"));
        r.buttons.ok->click();
    });
    EXPECT_EQ(randBreiten, (Randbreiten{12, 640, 0, 0}));
    // The close box leaves both values; Abbruch clears the widths only.
    zeigeDialog<TRanddialog>([](TRanddialog& r) {
        // A colour is picked and then abandoned with the close box; randFarbe must keep the red of
        // the first showing. In this dialog the close box does not count as Ok, unlike in the
        // brightness and colour-share dialogs.
        r.randfarbe->setColour(0xFF0000);
        r.close();
    });
    EXPECT_EQ(randBreiten, (Randbreiten{12, 640, 0, 0}));
    EXPECT_EQ(randFarbe, 0x0000FFu);
    zeigeDialog<TRanddialog>([](TRanddialog& r) { r.buttons.abbruch->click(); });
    EXPECT_EQ(randBreiten, Randbreiten{});
    EXPECT_EQ(randFarbe, 0x0000FFu);
    // The maxima stay those of the picture shown when the box was toggled.
    zeige(distinctPicture(50, 50));
    zeigeDialog<TRanddialog>([](TRanddialog& r) {
        // The left box is still ticked from the first showing, so its maximum is still that of the
        // 640 pixel wide picture. Toggling it off and on fetches the new 50.
        EXPECT_EQ(r.linkswert->maximum(), 640);
        r.randlinks->setChecked(false);
        r.randlinks->setChecked(true);
        EXPECT_EQ(r.linkswert->maximum(), 50);
        r.buttons.abbruch->click();
    });
}

TEST_F(ColourDialogTest, HelpButtonsOpenTheirContexts) {
    struct Case {
        QDialog* dialog;
        int context;
    };
    // The filter dialog is included as well, since it has the same help and Abbruch buttons under
    // the same object names.
    const Case cases[] = {{&f.dialog<TneuHelligkeit>(), 1080},
                          {&f.dialog<TneuRGB>(), 1090},
                          {&f.dialog<TRanddialog>(), 1350},
                          {&f.dialog<Tneufilter>(), 1100}};
    for (const Case& c : cases) {
        ui.onDialog(test::dialogName(*c.dialog), [](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("rsFlyOverButton1"))->click();
            // Help must leave the dialog open; the script then ends the showing itself with
            // Abbruch.
            EXPECT_TRUE(d.isVisible());
            d.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
        });
        ui::interaction().exec(*c.dialog);
        // Stops the test before back() is called on an empty list. Requests pile up over the four
        // dialogs, so the last one belongs to the dialog just shown.
        ASSERT_FALSE(ui.helpRequests().empty());
        EXPECT_EQ(ui.helpRequests().back().file, QStringLiteral("pikt12v.hlp"));
        EXPECT_EQ(ui.helpRequests().back().context, c.context);
    }
}

} // namespace
} // namespace bildax::editing
