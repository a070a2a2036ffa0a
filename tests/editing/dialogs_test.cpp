// The size, rotation and colour-reduction dialogs: what each way of closing
// them hands back, their presets and the aspect coupling, their help.
#include "editing/dialogs/farboptimierung.h"
#include "editing/dialogs/neuegroesse.h"
#include "editing/dialogs/rotate_dialog.h"
#include "editing/dialogs/spin_edit.h"
#include "platform/ui/colour_box.h"
#include "platform/ui/radio_group.h"
#include "shell/shell_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <climits>
#include <cmath>
#include <functional>

namespace bildax::editing {
namespace {

using Script = test::ScriptedInteraction::DialogScript;

// Base of the dialog tests. It creates the main window the dialogs need as their owner and plays
// the user's part through scripts.
class DialogTest : public shell::ShellTest {
protected:
    shell::TSDIAppForm& f = create();

    // Runs the dialog with the script as the user.
    template <class D> int zeige(D& dialog, std::function<void(D&)> script) {
        // The script is filed under the dialog's name before exec, which then runs it. The cast
        // holds because the name is taken from the same D object. A script that returns with the
        // dialog still open counts as the close box: exec then gives Rejected.
        ui.onDialog(test::dialogName(dialog), [script](QDialog& d) { script(static_cast<D&>(d)); });
        return ui::interaction().exec(dialog);
    }
};

// ---- Tfarboptimierung

TEST_F(DialogTest, ColourReductionDialogHandsBackTheLevel) {
    // One object serves all cases, so whatever a showing leaves behind would be seen by the next.
    Tfarboptimierung d(f);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Farboptimierung auf 256 Farben"));
    // ASSERT, because the button indices used further down are only valid with seven items.
    ASSERT_EQ(d.RadioGroup1->count(), 7);
    EXPECT_EQ(d.RadioGroup1->button(2)->text(), QStringLiteral("8 nichtoptimierte Farben"));
    EXPECT_EQ(d.RadioGroup1->button(6)->text(), QStringLiteral("216 nichtoptimierte Farben"));
    struct Case {
        const char* how;
        std::function<void(Tfarboptimierung&)> script;
        int ditherStufe;
        int result;
    };
    // The level is the index of the chosen item. Abbruch and Escape replace it by -1, but the
    // close box keeps the index although the result is Rejected too, so the result alone does not
    // tell whether ditherStufe holds a level.
    const Case cases[] = {
        {"Ok on the third item",
         [](Tfarboptimierung& t) {
             t.RadioGroup1->button(2)->click();
             t.buttons.ok->click();
         },
         2, QDialog::Accepted},
        {"Ok without choosing", [](Tfarboptimierung& t) { t.buttons.ok->click(); }, 0,
         QDialog::Accepted},
        {"close box after the fifth item",
         [](Tfarboptimierung& t) { t.RadioGroup1->button(4)->click(); }, 4, QDialog::Rejected},
        {"Abbruch whatever is selected",
         [](Tfarboptimierung& t) {
             t.RadioGroup1->button(5)->click();
             t.buttons.abbruch->click();
         },
         -1, QDialog::Rejected},
        {"Escape",
         [](Tfarboptimierung& t) {
             t.RadioGroup1->button(3)->click();
             QTest::keyClick(&t, Qt::Key_Escape);
         },
         -1, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        // -2 is no item index, so the check after the showing fails if the script did not run.
        int selectedAtShow = -2;
        // The type is named because the compiler cannot deduce D from a lambda passed as
        // std::function. The captured references are fine, since exec returns before they go out
        // of scope.
        const int result = zeige<Tfarboptimierung>(d, [&](Tfarboptimierung& t) {
            // Every showing starts from the first item.
            selectedAtShow = t.RadioGroup1->itemIndex();
            EXPECT_EQ(t.ditherStufe, 0);
            c.script(t);
        });
        EXPECT_EQ(selectedAtShow, 0) << c.how;
        EXPECT_EQ(d.ditherStufe, c.ditherStufe) << c.how;
        EXPECT_EQ(result, c.result) << c.how;
    }
}

// ---- TRotateDialog

TEST_F(DialogTest, RotationDialogHandsBackAngleAndColourOnlyForOk) {
    TRotateDialog d(f);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Bild drehen"));
    EXPECT_EQ(d.hintergrund->colour(), 0u); // black until another is chosen
    struct Case {
        const char* how;
        std::function<void(TRotateDialog&)> script;
        int angle;
        std::uint32_t colour;
    };
    // Text and colour are captured by value: the returned script runs long after this call has
    // ended.
    auto ok = [](const char* text, std::uint32_t colour) {
        return [text, colour](TRotateDialog& t) {
            // Qt does not validate text set this way, so even "12a" reaches the dialog; it is no
            // number and comes out as angle 0.
            t.Angle->lineEdit()->setText(QString::fromLatin1(text));
            t.hintergrund->setColour(colour);
            t.buttons.ok->click();
        };
    };
    // Only Ok hands on the colour. The other ways out set the angle to 0 and leave the caller's
    // colour as it was.
    const Case cases[] = {
        {"Ok", ok("450", 0x0000FF), 450, 0x0000FF},
        // Beyond the hint's range and negative: handed on as typed.
        {"Ok, several turns", ok("40000", 0x00FF00), 40000, 0x00FF00},
        {"Ok, clockwise", ok("-900", 0xFF0000), -900, 0xFF0000},
        {"Ok, not a number", ok("12a", 0xFFFFFF), 0, 0xFFFFFF},
        {"Abbruch",
         [](TRotateDialog& t) {
             t.Angle->setValue(300);
             t.hintergrund->setColour(0x808080);
             t.buttons.abbruch->click();
         },
         0, 0x123456},
        {"close box",
         [](TRotateDialog& t) {
             t.Angle->setValue(300);
             // Not handed to the caller, yet kept by the box. The Escape case after it sets no
             // colour, which is why 0x800000 is still there at the end.
             t.hintergrund->setColour(0x800000);
         },
         0, 0x123456},
        {"Escape",
         [](TRotateDialog& t) {
             t.Angle->setValue(300);
             QTest::keyClick(&t, Qt::Key_Escape);
         },
         0, 0x123456},
    };
    for (const Case& c : cases) {
        // The script is registered directly instead of through zeige, because ExecuteRotateDialog
        // calls exec itself.
        ui.onDialog(QStringLiteral("TRotateDialog"), [&](QDialog& dialog) {
            auto& t = static_cast<TRotateDialog&>(dialog);
            EXPECT_EQ(t.Angle->wert(), 0) << c.how; // every showing starts from 0
            c.script(t);
        });
        // Marker values: 77 shows that a cancelled dialog really writes 0 to the angle, 0x123456
        // that it does not write the colour.
        int angle = 77;
        std::uint32_t colour = 0x123456;
        d.ExecuteRotateDialog(angle, colour);
        EXPECT_EQ(angle, c.angle) << c.how;
        EXPECT_EQ(colour, c.colour) << c.how;
    }
    // The colour box keeps its last choice for the next showing.
    EXPECT_EQ(d.hintergrund->colour(), 0x800000u);
}

// ---- Tneuegroesse

class SizeDialogTest : public DialogTest {
protected:
    // Owned by the main window, as the dialogs of the program are.
    Tneuegroesse& d = *new Tneuegroesse(f);

    // Sets the size fields only. The dialog takes its aspect ratio and the start values for "frei"
    // from them, so no picture has to be loaded.
    void bild(int w, int h) {
        f.bild.dibBreite = w;
        f.bild.dibHoehe = h;
    }
    bool freiSichtbar() const {
        // isVisibleTo tells whether the widget would show if the dialog did, so the answer does
        // not depend on the dialog being open. The labels and spin edits must agree with the group
        // box.
        const bool shown = d.GroupBox1->isVisibleTo(&d);
        for (QWidget* w :
             std::initializer_list<QWidget*>{d.Label1, d.Label2, d.nbreite, d.nhoehe}) {
            EXPECT_EQ(w->isVisibleTo(&d), shown);
        }
        return shown;
    }
    // Read from the dialog's fields, so it can be asked both during a showing and after it.
    QSize ergebnis() const { return {d.neuebreite, d.neuehoehe}; }
};

TEST_F(SizeDialogTest, PresetsOkAbbruchAndTheCloseBox) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Neue Größe der Grafik"));
    EXPECT_TRUE(d.seitenver->isChecked());
    ASSERT_EQ(d.newsize->count(), 6);
    EXPECT_EQ(d.newsize->button(5)->text(), QStringLiteral("frei"));
    // Ratio 2, which none of the presets has, so a width taken from the preset differs from one
    // worked out from the height.
    bild(1000, 500);
    struct Case {
        const char* how;
        bool seitenver;
        std::function<void(Tneuegroesse&)> script;
        QSize size;
    };
    auto ok = [](int item) {
        return [item](Tneuegroesse& t) {
            t.newsize->button(item)->click();
            t.buttons.ok->click();
        };
    };
    // Leaves the dialog open after the click, which ends the showing as the close box would.
    auto closeBox = [](int item) {
        return [item](Tneuegroesse& t) { t.newsize->button(item)->click(); };
    };
    // With the aspect kept, Ok works the width out from the preset's height: 480 * 2 = 960, 768 *
    // 2 = 1536, 200 * 2 = 400. The result may pass 1024, the limit of the spin edits. Abbruch and
    // Escape give 0 x 0, while the close box leaves a usable size, so a caller cannot take a size
    // other than 0 x 0 as a sign of Ok.
    const Case cases[] = {
        {"640 x 480 with the aspect", true, ok(2), {960, 480}},
        {"only the height of a preset survives", true, ok(4), {1536, 768}},
        {"Ok on the first item", true, [](Tneuegroesse& t) { t.buttons.ok->click(); }, {400, 200}},
        {"800 x 600 without the aspect", false, ok(3), {800, 600}},
        {"640 x 350 without the aspect", false, ok(1), {640, 350}},
        {"Abbruch",
         true,
         [](Tneuegroesse& t) {
             t.newsize->button(3)->click();
             t.buttons.abbruch->click();
         },
         {0, 0}},
        {"Escape", false, [](Tneuegroesse& t) { QTest::keyClick(&t, Qt::Key_Escape); }, {0, 0}},
        // The close box leaves the last preset step, without the aspect step.
        {"close box on 1024 x 768", true, closeBox(4), {1024, 768}},
        {"close box untouched", true, [](Tneuegroesse&) {}, {320, 200}},
    };
    for (const Case& c : cases) {
        // Set before each showing, because the check box keeps its state from one to the next.
        d.seitenver->setChecked(c.seitenver);
        zeige<Tneuegroesse>(d, [&](Tneuegroesse& t) {
            // Every showing starts from the first preset, custom controls hidden.
            EXPECT_EQ(t.newsize->itemIndex(), 0) << c.how;
            // The size of the first preset is already stored at the start, without a click; this
            // is what the untouched close box hands back.
            EXPECT_EQ(QSize(t.neuebreite, t.neuehoehe), QSize(320, 200)) << c.how;
            EXPECT_FALSE(freiSichtbar()) << c.how;
            c.script(t);
        });
        EXPECT_EQ(ergebnis(), c.size) << c.how;
        EXPECT_EQ(d.seitenver->isChecked(), c.seitenver) << c.how; // persists
    }
}

TEST_F(SizeDialogTest, FreeSizeShowsTheSpinEditsWithThePictureSize) {
    bild(300, 200);
    // Without the aspect, or 500 and 90 would pull each other to the picture's 3 : 2.
    d.seitenver->setChecked(false);
    zeige<Tneuegroesse>(d, [&](Tneuegroesse& t) {
        // Choosing "frei" copies the picture size into the spin edits and stores it as the result
        // at once.
        t.newsize->button(5)->click();
        EXPECT_TRUE(freiSichtbar());
        EXPECT_EQ(t.nbreite->wert(), 300);
        EXPECT_EQ(t.nhoehe->wert(), 200);
        EXPECT_EQ(ergebnis(), QSize(300, 200));
        t.nbreite->setValue(500);
        t.nhoehe->setValue(90);
        EXPECT_EQ(ergebnis(), QSize(300, 200)); // stored only by the step and by "Ok"
        // Back to a preset: the custom controls go again.
        t.newsize->button(1)->click();
        EXPECT_FALSE(freiSichtbar());
        // Choosing "frei" again refills the spin edits from the picture, so both values have to be
        // entered once more.
        t.newsize->button(5)->click();
        t.nbreite->setValue(500);
        t.nhoehe->setValue(90);
        t.buttons.ok->click();
    });
    EXPECT_EQ(ergebnis(), QSize(500, 90));
    // The spin values persist, and the next showing starts hidden again.
    EXPECT_EQ(d.nbreite->wert(), 500);
    zeige<Tneuegroesse>(d, [&](Tneuegroesse& t) {
        EXPECT_FALSE(freiSichtbar());
        // The old 500 stands there only until "frei" is chosen, which puts the picture's 300 back.
        EXPECT_EQ(t.nbreite->wert(), 500);
        t.newsize->button(5)->click();
        // Not stored, since neither Ok nor another choice of an item follows: the result stays at
        // 300 x 200.
        t.nbreite->setValue(640);
        // The close box: the values at the moment "frei" was chosen.
    });
    EXPECT_EQ(ergebnis(), QSize(300, 200));
}

TEST_F(SizeDialogTest, PictureSizesOutsideTheSpinRangeAreBroughtIntoIt) {
    // The coupling would move the second value after the first, and the limits could not be seen
    // on their own.
    d.seitenver->setChecked(false);
    struct Case {
        int w, h;
        int spinW, spinH;
    };
    // Width and height are limited separately to 10 to 1024: 5000 -> 1024 and 3 -> 10, 9 -> 10 and
    // 1100 -> 1024. The shape of the picture is lost by this.
    const Case cases[] = {{5000, 3, 1024, 10}, {1024, 1024, 1024, 1024}, {9, 1100, 10, 1024}};
    for (const Case& c : cases) {
        bild(c.w, c.h);
        zeige<Tneuegroesse>(d, [&](Tneuegroesse& t) {
            t.newsize->button(5)->click();
            t.buttons.ok->click();
        });
        EXPECT_EQ(ergebnis(), QSize(c.spinW, c.spinH)) << c.w << "x" << c.h;
    }
}

TEST_F(SizeDialogTest, AspectCouplingFollowsEitherSpinEditAndRoundsHalvesToEven) {
    // 3 x 2 lies below the lower limit, so both spin edits start at 10 while the ratio still comes
    // from the picture.
    bild(3, 2); // 1.5
    zeige<Tneuegroesse>(d, [&](Tneuegroesse& t) {
        t.newsize->button(5)->click();
        EXPECT_EQ(t.nbreite->wert(), 10);
        EXPECT_EQ(t.nhoehe->wert(), 10); // 10 / 1.5 is brought up to 10
        // 11 * 1.5 = 16.5 goes to the even 16. Back again, 16 / 1.5 = 10.67 gives 11, the value
        // already there, and the coupling ends.
        t.nhoehe->setValue(11);          // 16.5 -> 16
        EXPECT_EQ(t.nbreite->wert(), 16);
        EXPECT_EQ(t.nhoehe->wert(), 11);
        t.nhoehe->setValue(13); // 19.5 -> 20
        EXPECT_EQ(t.nbreite->wert(), 20);
        t.nbreite->setValue(300); // 200
        EXPECT_EQ(t.nhoehe->wert(), 200);
        // The way back, 683 * 1.5 = 1024.5, rounds to the even 1024, so the width stays; rounding
        // halves up would ask for 1025.
        t.nbreite->setValue(1024); // 682.67 -> 683
        EXPECT_EQ(t.nhoehe->wert(), 683);
        t.nhoehe->setValue(13);
        t.buttons.ok->click();
    });
    EXPECT_EQ(ergebnis(), QSize(20, 13));

    // A typed number couples once it is complete, not digit by digit; Enter
    // completes it and then means "Ok".
    zeige<Tneuegroesse>(d, [&](Tneuegroesse& t) {
        t.newsize->button(5)->click();
        // Selected first, so the typed digits replace the old number instead of being added to it.
        t.nbreite->lineEdit()->selectAll();
        QTest::keyClicks(t.nbreite, QStringLiteral("100"));
        EXPECT_EQ(t.nbreite->lineEdit()->text(), QStringLiteral("100"));
        // Still the old height: had the first digits counted, the height would have followed
        // values nobody meant.
        EXPECT_EQ(t.nhoehe->wert(), 10);
        // Enter does two things in this order: it takes over the number, which moves the height,
        // and then closes the dialog with Ok.
        QTest::keyClick(t.nbreite, Qt::Key_Return);
        EXPECT_FALSE(t.isVisible());
        EXPECT_EQ(t.nhoehe->wert(), 67); // 66.67 -> 67, and back 100.5 -> 100
        EXPECT_EQ(t.nbreite->wert(), 100);
    });
    EXPECT_EQ(ergebnis(), QSize(100, 67));

    // The coupling does not react with the box unchecked.
    d.seitenver->setChecked(false);
    zeige<Tneuegroesse>(d, [&](Tneuegroesse& t) {
        t.newsize->button(5)->click();
        t.nbreite->setValue(700);
        // Height 10 comes from the picture's 2, brought up to the limit when "frei" was chosen.
        EXPECT_EQ(t.nhoehe->wert(), 10);
        t.buttons.ok->click();
    });
    EXPECT_EQ(ergebnis(), QSize(700, 10));
}

TEST_F(SizeDialogTest, CouplingComesToRestForAnyShape) {
    // Each change runs the coupling until a value set does not change; for
    // every shape and start value that ends with the pair coupled one way.
    const int shapes[][2] = {{1000, 333}, {333, 1000}, {10000, 10},
                             {7, 5000},   {1, 1},      {1023, 1024}};
    for (const auto& shape : shapes) {
        bild(shape[0], shape[1]);
        zeige<Tneuegroesse>(d, [&](Tneuegroesse& t) {
            t.newsize->button(5)->click();
            const double ratio = t.seitenVerhaeltnis;
            // Does what a spin edit does with a value: bring it into 10 to 1024, halves to even.
            auto into = [](double v) { return rundeGerade(std::clamp(v, 10.0, 1024.0)); };
            for (int v = 10; v <= 1024; v += 37) {
                t.nbreite->setValue(v);
                // Read back instead of using v, because the coupling may have moved the very value
                // that was set.
                const int w = t.nbreite->wert();
                const int h = t.nhoehe->wert();
                // One direction is enough, as limits and rounding can break the other. With 10000
                // x 10 the ratio is 1000: width 47 asks for height 0.047, which becomes 10, but
                // height 10 asks for width 10000, which becomes 1024.
                EXPECT_TRUE(h == into(w / ratio) || w == into(h * ratio))
                    << shape[0] << "x" << shape[1] << " at " << v << ": " << w << "x" << h;
                t.nhoehe->setValue(v);
                const int w2 = t.nbreite->wert();
                const int h2 = t.nhoehe->wert();
                EXPECT_TRUE(h2 == into(w2 / ratio) || w2 == into(h2 * ratio))
                    << shape[0] << "x" << shape[1] << " at " << v << ": " << w2 << "x" << h2;
            }
        });
    }
}

TEST_F(SizeDialogTest, TextThatIsNoNumberReadsAsTheLowerLimit) {
    bild(400, 300);
    d.seitenver->setChecked(false);
    zeige<Tneuegroesse>(d, [&](Tneuegroesse& t) {
        t.newsize->button(5)->click();
        t.nbreite->lineEdit()->setText(QStringLiteral("breit"));
        // A number, but too large: it is cut to the upper limit, while "breit" falls to the lower
        // one.
        t.nhoehe->lineEdit()->setText(QStringLiteral("5000"));
        t.buttons.ok->click();
    });
    EXPECT_EQ(ergebnis(), QSize(10, 1024));
}

// ---- Shared

TEST_F(DialogTest, HelpButtonsOpenTheirContextsAndLeaveTheDialogOpen) {
    Tfarboptimierung farben(f);
    TRotateDialog drehen(f);
    Tneuegroesse groesse(f);
    struct Case {
        QDialog* dialog;
        int context;
    };
    const Case cases[] = {{&farben, 1060}, {&drehen, 960}, {&groesse, 990}};
    for (const Case& c : cases) {
        // False until the script sets it, so a dialog whose script did not run fails the check.
        bool stillOpen = false;
        ui.onDialog(test::dialogName(*c.dialog), [&](QDialog& dialog) {
            // Found by object name, so one script serves all three dialogs; each must keep BitBtn2
            // for help and BitBtn3 for closing. findChild gives null for an unknown name, and the
            // click would then crash.
            dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
            stillOpen = dialog.isVisible();
            dialog.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
        });
        ui::interaction().exec(*c.dialog);
        EXPECT_TRUE(stillOpen) << c.context;
        // ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(ui.helpRequests().empty());
        const auto& request = ui.helpRequests().back();
        EXPECT_EQ(request.file, QStringLiteral("pikt12v.hlp"));
        EXPECT_EQ(request.command, ui::HelpCommand::Context);
        EXPECT_EQ(request.context, c.context);
    }
    // One request per dialog: closing through BitBtn3 must not ask for help as well.
    EXPECT_EQ(ui.helpRequests().size(), 3u);
}

TEST_F(DialogTest, ButtonsHintsAndDefaults) {
    Tfarboptimierung farben(f);
    TRotateDialog drehen(f);
    Tneuegroesse groesse(f);
    EXPECT_TRUE(farben.buttons.ok->isDefault());
    EXPECT_EQ(farben.buttons.ok->statusTip(), QStringLiteral("Starten"));
    EXPECT_EQ(farben.RadioGroup1->statusTip(), QStringLiteral("Stufen der Optimierung"));
    EXPECT_EQ(drehen.buttons.ok->statusTip(), QStringLiteral("Drehung starten"));
    EXPECT_EQ(drehen.Angle->statusTip(), QStringLiteral("Drehwinkel 0-3600 (1/10 Grad)"));
    EXPECT_EQ(drehen.hintergrund->statusTip(), QStringLiteral("Hintergrundfarbe"));
    EXPECT_EQ(groesse.buttons.ok->statusTip(), QStringLiteral("Größe ändern"));
    EXPECT_EQ(groesse.nbreite->statusTip(), QStringLiteral("Frei einstellbar 10 -1024"));
    EXPECT_EQ(groesse.newsize->statusTip(), QStringLiteral("Größe einstellen"));
    EXPECT_EQ(groesse.seitenver->text(), QStringLiteral("Seitenverhältnis beibehalten"));
    // Only checks that no button is blank; the exact captions of two of them follow.
    for (QPushButton* b : {farben.buttons.ok, farben.buttons.hilfe, farben.buttons.abbruch}) {
        EXPECT_FALSE(b->text().isEmpty());
    }
    EXPECT_EQ(farben.buttons.abbruch->text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(farben.buttons.hilfe->text(), QStringLiteral("Hilfe"));
}

// Needs no main window, hence no fixture, but as a widget a SpinEdit still needs a QApplication.
TEST(SpinEdit, LimitsRoundingAndChangeReports) {
    // Starts at 10, the lowest value allowed, which is why the first two settings below change
    // nothing.
    SpinEdit spin(10, 1024);
    int changes = 0;
    // Qt sends valueChanged only when the value really differs; the aspect coupling relies on that
    // to come to an end.
    QObject::connect(&spin, &QSpinBox::valueChanged, [&] { ++changes; });
    spin.setWert(2.5);
    EXPECT_EQ(spin.wert(), 10);
    spin.setWert(10.5);
    EXPECT_EQ(spin.wert(), 10);
    EXPECT_EQ(changes, 0); // the value never changed
    // The even neighbour of 11.5 is 12, that of 10.5 was 10. This is the first real change, the
    // cut from 5000 to 1024 the second.
    spin.setWert(11.5);
    EXPECT_EQ(spin.wert(), 12);
    spin.setWert(5000);
    EXPECT_EQ(spin.wert(), 1024);
    EXPECT_EQ(changes, 2);
    // Given to the constructor, 0 and 0 mean no limits, so negative values pass: -7.5 goes to the
    // even -8.
    SpinEdit unlimited(0, 0);
    unlimited.setWert(-7.5);
    EXPECT_EQ(unlimited.wert(), -8);
    // Without limits, text that is no number reads as 0 and not as the last value.
    unlimited.lineEdit()->setText(QStringLiteral("x"));
    EXPECT_EQ(unlimited.wert(), 0);
    // Limits set later are taken as they are: 0 and 0 allow 0 only.
    SpinEdit border(0, 0);
    border.setLimits(0, 0);
    // 12 lies above the upper limit 0 and is brought down to it.
    border.lineEdit()->setText(QStringLiteral("12"));
    EXPECT_EQ(border.wert(), 0);
    border.setLimits(0, 640);
    border.setWert(700);
    EXPECT_EQ(border.wert(), 640);
    // Narrowing the range moves the present value too: 640 becomes 100 without a new setWert.
    border.setLimits(0, 100);
    EXPECT_EQ(border.wert(), 100);
    EXPECT_EQ(rundeGerade(1.5), 2.0);
    EXPECT_EQ(rundeGerade(2.5), 2.0);
    // The comparison treats 0.0 and -0.0 as equal, so this holds for either sign of zero.
    EXPECT_EQ(rundeGerade(-0.5), -0.0);
}

} // namespace
} // namespace bildax::editing
