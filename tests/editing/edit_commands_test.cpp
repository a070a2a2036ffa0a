// The picture commands in their frame: picture test, dialog, lock, undo
// snapshot, library call and result; undo; commands chosen while one runs.
#include "editing/command_frame.h"
#include "editing/dialogs/spin_edit.h"
#include "editing_fixture.h"
#include "platform/ui/colour_box.h"
#include "platform/ui/radio_group.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTransform>

#include <functional>
#include <optional>
#include <string_view>

namespace bildax::editing {
namespace {

using test::ScriptedInteraction;

// Chooses a menu item or a function-bar button by name.
void waehle(shell::TSDIAppForm& f, std::string_view name) {
    if (name.starts_with("grbutton")) {
        f.button(name).click();
    } else {
        f.action(name).trigger();
    }
}

// Records whether the work lock holds while the command shows its result
// (the display processes pending messages there).
struct LockProbe {
    std::optional<bool> gesperrt;
    void arm(shell::TSDIAppForm& f) {
        gesperrt.reset();
        QMetaObject::invokeMethod(
            qApp, [this, &f] { gesperrt = !f.button("OpenBtn").isEnabled(); },
            Qt::QueuedConnection);
    }
    // Runs a probe that no display picked up, so none is left queued.
    void drain() { QCoreApplication::processEvents(); }
};

ScriptedInteraction::DialogScript drehung(int angle, std::uint32_t colour = 0) {
    return [angle, colour](QDialog& d) {
        auto& dialog = static_cast<TRotateDialog&>(d);
        dialog.Angle->setValue(angle);
        dialog.hintergrund->setColour(colour);
        dialog.buttons.ok->click();
    };
}

ScriptedInteraction::DialogScript groesse(int item, bool seitenver) {
    return [item, seitenver](QDialog& d) {
        auto& dialog = static_cast<Tneuegroesse&>(d);
        dialog.seitenver->setChecked(seitenver);
        dialog.newsize->button(item)->click();
        dialog.buttons.ok->click();
    };
}

ScriptedInteraction::DialogScript stufe(int level) {
    return [level](QDialog& d) {
        auto& dialog = static_cast<Tfarboptimierung&>(d);
        dialog.RadioGroup1->button(level)->click();
        dialog.buttons.ok->click();
    };
}

ScriptedInteraction::DialogScript abbruch() {
    return [](QDialog& d) { d.findChild<QAbstractButton*>(QStringLiteral("BitBtn3"))->click(); };
}

TEST_F(EditingTest, WithoutPictureEachCommandBeepsOrStaysSilent) {
    struct Case {
        const char* name;
        int beeps;
    };
    const Case cases[] = {
        {"N90GradUhrzeigersinn1", 1},
        {"N90GradGegenuhrzeiger1", 1},
        {"BeliebigeWinkel1", 0},
        {"grbutton1", 0},
        {"Kippen1", 1},
        {"Spiegeln1", 1},
        {"grbutton3", 1},
        {"Gre1", 0},
        {"grbutton2", 0},
        {"Scharfzeichnen1", 1},
        {"Weichzeichnen1", 1},
        {"Graustufen1", 1},
        {"N16Farben1", 1},
        {"grbutton4", 1},
        {"N256Farben1", 1},
        {"grbutton5", 1},
        {"N16MioFarben1", 1},
        {"grbutton6", 1},
        {"Rckgngig1", 0},
    };
    for (const Case& c : cases) {
        const int before = ui.beeps();
        waehle(f, c.name);
        EXPECT_EQ(ui.beeps() - before, c.beeps) << c.name;
        EXPECT_EQ(f.bild.aktDib, 0u) << c.name;
        EXPECT_EQ(f.bild.undoDib, 0u) << c.name;
        EXPECT_TRUE(f.button("OpenBtn").isEnabled()) << c.name;
    }
    // No dialog is shown before the picture test.
    EXPECT_TRUE(ui.dialogsShown().isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(EditingTest, WithPictureEachCommandChangesItInTheFrame) {
    const QImage start = distinctPicture(7, 4);
    const QImage grey =
        start.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_Indexed8);
    struct Case {
        const char* name;
        const char* dialog; // scripted with `script`
        ScriptedInteraction::DialogScript script;
        QImage startPicture;
        int depth;
        QSize size;
        bool locked;
        std::function<QImage(const QImage&)> expected; // the result's pixels, when known
    };
    auto turned = [](int degrees) {
        return [degrees](const QImage& i) { return i.transformed(QTransform().rotate(degrees)); };
    };
    auto same = [](const QImage& i) { return i; };
    const Case cases[] = {
        {"N90GradUhrzeigersinn1", nullptr, {}, start, 24, {4, 7}, true, turned(90)},
        {"N90GradGegenuhrzeiger1", nullptr, {}, start, 24, {4, 7}, true, turned(-90)},
        {"Kippen1", nullptr, {}, start, 24, {7, 4}, true, turned(180)},
        {"Spiegeln1",
         nullptr,
         {},
         start,
         24,
         {7, 4},
         true,
         [](const QImage& i) { return i.mirrored(true, false); }},
        {"grbutton3",
         nullptr,
         {},
         start,
         24,
         {7, 4},
         true,
         [](const QImage& i) { return i.mirrored(true, false); }},
        // An exact quarter turn through the free rotation, counter-clockwise.
        {"BeliebigeWinkel1", "TRotateDialog", drehung(900), start, 24, {4, 7}, true, turned(-90)},
        {"grbutton1", "TRotateDialog", drehung(-900), start, 24, {4, 7}, true, turned(90)},
        {"Gre1", "Tneuegroesse", groesse(3, false), start, 24, {800, 600}, true, {}},
        {"grbutton2", "Tneuegroesse", groesse(0, false), start, 24, {320, 200}, true, {}},
        {"Graustufen1", nullptr, {}, start, 8, {7, 4}, true, {}},
        {"N16Farben1", nullptr, {}, start, 4, {7, 4}, false, {}},
        {"grbutton4", nullptr, {}, start, 4, {7, 4}, false, {}},
        {"N256Farben1", "Tfarboptimierung", stufe(0), start, 8, {7, 4}, true, {}},
        {"grbutton5", "Tfarboptimierung", stufe(6), start, 8, {7, 4}, true, {}},
        {"N16MioFarben1", nullptr, {}, grey, 24, {7, 4}, true, same},
        {"grbutton6", nullptr, {}, start, 24, {7, 4}, true, same},
        {"Scharfzeichnen1", nullptr, {}, grey, 24, {7, 4}, true, {}},
        {"Weichzeichnen1", nullptr, {}, grey, 24, {7, 4}, true, {}},
    };
    LockProbe probe;
    for (const Case& c : cases) {
        if (c.dialog != nullptr) {
            ui.onDialog(QString::fromLatin1(c.dialog), c.script);
        }
        zeige(c.startPicture);
        const QImage before = pixels(f.bild.aktDib);
        const mem::Handle old = f.bild.aktDib;
        probe.arm(f);
        waehle(f, c.name);
        EXPECT_NE(f.bild.aktDib, old) << c.name;
        EXPECT_FALSE(mem::GlobalIsValid(old)) << c.name;
        EXPECT_EQ(depthOf(f.bild.aktDib), c.depth) << c.name;
        EXPECT_EQ(pixels(f.bild.aktDib).size(), c.size) << c.name;
        EXPECT_EQ(QSize(f.bild.dibBreite, f.bild.dibHoehe), c.size) << c.name;
        EXPECT_EQ(f.bild.dibFarbtiefe, c.depth) << c.name;
        EXPECT_EQ(f.Image->picture().size(), c.size) << c.name;
        if (c.expected) {
            EXPECT_EQ(pixels(f.bild.aktDib), c.expected(before)) << c.name;
        }
        // The snapshot is the picture as it was before the command.
        EXPECT_EQ(pixels(f.bild.undoDib), before) << c.name;
        EXPECT_EQ(probe.gesperrt, std::optional<bool>(c.locked)) << c.name;
        EXPECT_TRUE(f.button("OpenBtn").isEnabled()) << c.name;
        probe.drain();
    }
    EXPECT_EQ(ui.beeps(), 0);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(EditingTest, HalfTurnIsTwoQuarterTurnsAndMirroringTwiceGivesTheStart) {
    const QImage start = distinctPicture(9, 5);
    zeige(start);
    waehle(f, "Kippen1");
    const QImage halfTurn = pixels(f.bild.aktDib);
    // Upside down by a turn: also mirrored left to right against a flip.
    EXPECT_EQ(halfTurn, start.mirrored(true, true));
    EXPECT_NE(halfTurn, start.mirrored(false, true));

    zeige(start);
    waehle(f, "N90GradUhrzeigersinn1");
    waehle(f, "N90GradUhrzeigersinn1");
    EXPECT_EQ(pixels(f.bild.aktDib), halfTurn);
    waehle(f, "N90GradGegenuhrzeiger1");
    waehle(f, "N90GradGegenuhrzeiger1");
    EXPECT_EQ(pixels(f.bild.aktDib), start);

    waehle(f, "Spiegeln1");
    EXPECT_EQ(pixels(f.bild.aktDib), start.mirrored(true, false));
    waehle(f, "Spiegeln1");
    EXPECT_EQ(pixels(f.bild.aktDib), start);
    EXPECT_EQ(depthOf(f.bild.aktDib), 24);
}

TEST_F(EditingTest, MirroringKeepsAPalettisedDepth) {
    zeige(distinctPicture(6, 3)
              .convertToFormat(QImage::Format_Grayscale8)
              .convertToFormat(QImage::Format_Indexed8));
    ASSERT_EQ(f.bild.dibFarbtiefe, 8);
    const QImage before = pixels(f.bild.aktDib);
    waehle(f, "Spiegeln1");
    EXPECT_EQ(f.bild.dibFarbtiefe, 8);
    EXPECT_EQ(pixels(f.bild.aktDib), before.mirrored(true, false));
}

TEST_F(EditingTest, FreeRotationFillsTheCornersAndAngleZeroDoesNothing) {
    zeige(QImage(20, 10, QImage::Format_RGB32));
    ui.onDialog(QStringLiteral("TRotateDialog"), drehung(450, 0x0000FF)); // red
    waehle(f, "BeliebigeWinkel1");
    const QImage turned = pixels(f.bild.aktDib);
    EXPECT_GT(turned.width(), 20);
    EXPECT_GT(turned.height(), 10);
    EXPECT_EQ(turned.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(f.bild.dibFarbtiefe, 24);

    // Angle 0 by "Ok", by "Abbruch" and by the close box: not even a snapshot.
    const std::pair<const char*, ScriptedInteraction::DialogScript> nothing[] = {
        {"Ok", drehung(0, 0x00FF00)},
        {"Abbruch", abbruch()},
        {"Schliessfeld", [](QDialog& d) { d.close(); }},
    };
    for (const auto& [how, script] : nothing) {
        const mem::Handle shown = f.bild.aktDib;
        const mem::Handle snapshot = f.bild.undoDib;
        ui.onDialog(QStringLiteral("TRotateDialog"), script);
        waehle(f, "grbutton1");
        EXPECT_EQ(f.bild.aktDib, shown) << how;
        EXPECT_EQ(f.bild.undoDib, snapshot) << how;
        EXPECT_TRUE(mem::GlobalIsValid(snapshot)) << how;
    }
    EXPECT_EQ(ui.dialogsShown().size(), 4);
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(EditingTest, ResizeKeepsTheAspectFromTheHeight) {
    zeige(QImage(1000, 500, QImage::Format_RGB32));
    ui.onDialog(QStringLiteral("Tneuegroesse"), groesse(2, true)); // "640 x 480"
    waehle(f, "Gre1");
    EXPECT_EQ(QSize(f.bild.dibBreite, f.bild.dibHoehe), QSize(960, 480));

    // A width beyond 1024 from the aspect step goes to the library as it is.
    zeige(QImage(2000, 100, QImage::Format_RGB32));
    ui.onDialog(QStringLiteral("Tneuegroesse"), groesse(0, true)); // "320 x 200"
    waehle(f, "grbutton2");
    EXPECT_EQ(QSize(f.bild.dibBreite, f.bild.dibHoehe), QSize(4000, 200));

    // Cancelled: nothing, not even a snapshot.
    const mem::Handle shown = f.bild.aktDib;
    const mem::Handle snapshot = f.bild.undoDib;
    ui.onDialog(QStringLiteral("Tneuegroesse"), abbruch());
    waehle(f, "Gre1");
    EXPECT_EQ(f.bild.aktDib, shown);
    EXPECT_EQ(f.bild.undoDib, snapshot);
}

TEST_F(EditingTest, ResizeToTheSameSizeIsAnExactCopy) {
    const QImage start = distinctPicture(320, 200);
    zeige(start);
    ui.onDialog(QStringLiteral("Tneuegroesse"), groesse(0, false));
    waehle(f, "Gre1");
    EXPECT_EQ(pixels(f.bild.aktDib), start);
}

TEST_F(EditingTest, ColourReductionLevelsReachTheLibrary) {
    // Enough colours that every level fills its optimised colours.
    const QImage start = distinctPicture(64, 64);
    struct Level {
        int wuerfel;
        int optimiert;
    };
    const Level levels[] = {{6, 20}, {0, 236}, {2, 20}, {3, 20}, {4, 20}, {5, 20}, {6, 0}};
    for (int level = 0; level < 7; ++level) {
        zeige(start);
        ui.onDialog(QStringLiteral("Tfarboptimierung"), stufe(level));
        waehle(f, "N256Farben1");
        const std::vector<QRgb> table = colourTable(f.bild.aktDib);
        const Level& l = levels[level];
        const int cube = l.wuerfel * l.wuerfel * l.wuerfel;
        EXPECT_EQ(table.size(), static_cast<std::size_t>(cube + l.optimiert)) << level;
        // The table begins with the cube of fixed colours, red counting fastest.
        for (int i = 0; i < cube && i < static_cast<int>(table.size()); ++i) {
            auto levelOf = [&](int step) { return step * 255 / (l.wuerfel - 1); };
            const QRgb expected = qRgb(levelOf(i % l.wuerfel), levelOf(i / l.wuerfel % l.wuerfel),
                                       levelOf(i / (l.wuerfel * l.wuerfel)));
            ASSERT_EQ(table[static_cast<std::size_t>(i)], expected) << level << " " << i;
        }
        if (l.wuerfel == 0) {
            EXPECT_NE(table.front(), qRgb(0, 0, 0)) << "no cube at level 1";
        }
        const std::optional<DitherStufe> row = ditherStufe(level);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->wuerfel, l.wuerfel);
        EXPECT_EQ(row->optimiert, l.optimiert);
    }
    EXPECT_FALSE(ditherStufe(-1).has_value());
    EXPECT_FALSE(ditherStufe(7).has_value());
}

TEST_F(EditingTest, CancelledColourReductionTakesNoSnapshot) {
    const QImage first = distinctPicture(8, 8);
    zeige(first);
    waehle(f, "Spiegeln1");
    const mem::Handle shown = f.bild.aktDib;
    ui.onDialog(QStringLiteral("Tfarboptimierung"), abbruch());
    waehle(f, "grbutton5");
    EXPECT_EQ(f.bild.aktDib, shown);
    // Undo restores the state before the mirror, the previous command.
    waehle(f, "Rckgngig1");
    EXPECT_EQ(pixels(f.bild.aktDib), first);
}

TEST_F(EditingTest, UndoKeepsItsSnapshotSoTwiceGivesTheSamePicture) {
    const QImage start = distinctPicture(6, 5);
    zeige(start);
    waehle(f, "N90GradUhrzeigersinn1");
    const mem::Handle snapshot = f.bild.undoDib;
    ASSERT_NE(snapshot, 0u);
    f.button("OpenBtn").setEnabled(true);
    LockProbe probe;
    probe.arm(f);
    waehle(f, "Rckgngig1");
    EXPECT_EQ(probe.gesperrt, std::optional<bool>(false)); // undo takes no lock
    EXPECT_EQ(pixels(f.bild.aktDib), start);
    EXPECT_EQ(QSize(f.bild.dibBreite, f.bild.dibHoehe), QSize(6, 5));
    EXPECT_EQ(f.bild.undoDib, snapshot);
    EXPECT_NE(f.bild.aktDib, snapshot);
    const mem::Handle firstUndo = f.bild.aktDib;
    waehle(f, "Rckgngig1");
    EXPECT_EQ(pixels(f.bild.aktDib), start);
    EXPECT_FALSE(mem::GlobalIsValid(firstUndo));
    EXPECT_EQ(f.bild.undoDib, snapshot);
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(EditingTest, UndoBringsBackAClearedPicture) {
    const QImage start = distinctPicture(5, 5);
    zeige(start);
    f.Lschen1Click();
    ASSERT_EQ(f.bild.aktDib, 0u);
    waehle(f, "Rckgngig1");
    EXPECT_EQ(pixels(f.bild.aktDib), start);
}

TEST_F(EditingTest, WithoutBlankPictureTheConversionKeepsThePicture) {
    const QImage start = distinctPicture(6, 4)
                             .convertToFormat(QImage::Format_Grayscale8)
                             .convertToFormat(QImage::Format_Indexed8);
    for (const char* name : {"Scharfzeichnen1", "Weichzeichnen1", "N16MioFarben1"}) {
        zeige(start);
        const mem::Handle shown = f.bild.aktDib;
        const QImage before = pixels(shown);
        // A size the library cannot make a blank picture of.
        f.bild.dibBreite = dib::kMaxSide + 1;
        const int beeps = ui.beeps();
        waehle(f, name);
        // Sharpen and blur beep; the true-colour command ends silently.
        EXPECT_EQ(ui.beeps() - beeps, std::string_view(name) == "N16MioFarben1" ? 0 : 1) << name;
        EXPECT_EQ(f.bild.aktDib, shown) << name;
        EXPECT_TRUE(f.button("OpenBtn").isEnabled()) << name;
        // The snapshot was taken, and undo gives back the unchanged picture.
        ASSERT_NE(f.bild.undoDib, 0u) << name;
        waehle(f, "Rckgngig1");
        EXPECT_EQ(pixels(f.bild.aktDib), before) << name;
        EXPECT_EQ(depthOf(f.bild.aktDib), 8) << name;
        EXPECT_EQ(f.bild.dibBreite, 6) << name;
    }
}

// 5 x 5 pixels of (40, 40, 40) with one bright pixel (200, 100, 250) in the
// middle.
QImage brightPixel() {
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(qRgb(40, 40, 40));
    image.setPixel(2, 2, qRgb(200, 100, 250));
    return image;
}

// The 5 x 5 picture of (40, 40, 40) with the given middle pixel, its four
// side neighbours and its four corner neighbours.
QImage around(QRgb middle, QRgb side, QRgb corner) {
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(qRgb(40, 40, 40));
    for (int y = 1; y <= 3; ++y) {
        for (int x = 1; x <= 3; ++x) {
            image.setPixel(x, y, x != 2 && y != 2 ? corner : side);
        }
    }
    image.setPixel(2, 2, middle);
    return image;
}

TEST_F(EditingTest, SharpenBlurAndGreyOnOneBrightPixel) {
    const QRgb kGrund = qRgb(40, 40, 40);
    struct Case {
        const char* name;
        int depth;
        QImage expected;
    };
    const Case cases[] = {
        // (16 p - the eight neighbours + 4) / 8, clamped. Middle: 16 * 200 -
        // 8 * 40 = 2880 gives 255, 16 * 100 - 320 = 1280 gives 160. Each
        // neighbour sees the bright pixel once: 640 - (7 * 40 + 200) = 160
        // gives 20; 640 - 380 = 260 gives 33 (32.5 rounded up); 640 - 530 =
        // 110 gives 14.
        {"Scharfzeichnen1", 24, around(qRgb(255, 160, 255), qRgb(20, 33, 14), qRgb(20, 33, 14))},
        // (0 32 0 / 32 128 32 / 0 32 0 + 128) / 256. Middle: 128 p + 4 * 32 *
        // 40 gives 120, 70, 145. A side neighbour: 128 * 40 + 32 p + 3 * 32 *
        // 40 gives 15360 / 256 = 60, 12160 / 256 = 47.5 up to 48, 16960 / 256
        // = 66.25 down to 66. The corners have weight 0: unchanged.
        {"Weichzeichnen1", 24, around(qRgb(120, 70, 145), qRgb(60, 48, 66), kGrund)},
        // (77 r + 150 g + 29 b + 128) / 256 per pixel: 37778 / 256 = 147 in
        // the middle, 40 elsewhere; nothing spreads to the neighbours.
        {"Graustufen1", 8, around(qRgb(147, 147, 147), kGrund, kGrund)},
    };
    for (const Case& c : cases) {
        zeige(brightPixel());
        ASSERT_EQ(depthOf(f.bild.aktDib), 24) << c.name;
        const std::size_t live = mem::GlobalLiveCount();
        const bool hadUndo = f.bild.undoDib != 0;
        waehle(f, c.name);
        EXPECT_EQ(depthOf(f.bild.aktDib), c.depth) << c.name;
        EXPECT_EQ(pixels(f.bild.aktDib), c.expected) << c.name;
        EXPECT_EQ(pixels(f.bild.undoDib), brightPixel()) << c.name;
        // The old picture and the library's result are freed, only the
        // snapshot may be new; neither picture is left locked.
        EXPECT_EQ(mem::GlobalLiveCount(), live + (hadUndo ? 0 : 1)) << c.name;
        EXPECT_FALSE(mem::GlobalUnlock(f.bild.aktDib)) << c.name;
        EXPECT_FALSE(mem::GlobalUnlock(f.bild.undoDib)) << c.name;
    }
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(EditingTest, BlurUsesTheKernelOfTheFirstShowing) {
    // The kernel of the first showing spreads the bright pixel to its four
    // side neighbours (see the values above).
    zeige(brightPixel());
    waehle(f, "Weichzeichnen1");
    EXPECT_EQ(pixels(f.bild.aktDib).pixel(2, 1), qRgb(60, 48, 66));
    EXPECT_EQ(pixels(f.bild.aktDib).pixel(1, 1), qRgb(40, 40, 40));
    // The command takes the window's kernel as it stands: one that only
    // keeps the pixel leaves the picture as it was.
    commands.weichMatrix = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    zeige(brightPixel());
    waehle(f, "Weichzeichnen1");
    EXPECT_EQ(pixels(f.bild.aktDib), brightPixel());
    // One that takes only the pixel below (the kernel's bottom row meets the
    // row below) moves the bright pixel up by one.
    commands.weichMatrix = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    zeige(brightPixel());
    waehle(f, "Weichzeichnen1");
    EXPECT_EQ(pixels(f.bild.aktDib).pixel(2, 1), qRgb(200, 100, 250));
    EXPECT_EQ(pixels(f.bild.aktDib).pixel(2, 2), qRgb(40, 40, 40));
}

using ShellTest = shell::ShellTest;

TEST_F(ShellTest, TheBlurKernelIsSetWhenTheWindowIsFirstShown) {
    shell::TSDIAppForm& form = create();
    EditCommands& commands = form.attach<EditCommands>();
    EXPECT_EQ(commands.weichMatrix, (std::array<std::int16_t, 10>{}));
    form.show();
    EXPECT_EQ(commands.weichMatrix, kWeichMatrix);
}

TEST_F(EditingTest, TrueColourConversionForOtherCommands) {
    const QImage start = distinctPicture(5, 3).convertToFormat(QImage::Format_Indexed8);
    zeige(start);
    ASSERT_EQ(f.bild.dibFarbtiefe, 8);
    const mem::Handle old = f.bild.aktDib;
    {
        const shell::PictureWork::Scope scope(f.work());
        ASSERT_TRUE(in_truecolor(f));
    }
    EXPECT_FALSE(mem::GlobalIsValid(old));
    EXPECT_EQ(depthOf(f.bild.aktDib), 24);
    EXPECT_EQ(pixels(f.bild.aktDib), start.convertToFormat(QImage::Format_RGB32));
    // Not shown anew: the display still describes the 8-bit picture.
    EXPECT_EQ(f.bild.dibFarbtiefe, 8);
    EXPECT_EQ(truecolor_kopie(0, 5, 3), 0u);
    EXPECT_EQ(truecolor_kopie(f.bild.aktDib, 4, 3), 0u); // another size: nothing
}

// A command chosen while another one shows its result (pending messages run
// there) must not replace the picture the running command is showing.
TEST_F(EditingTest, CommandsChosenWhileOneRunsAreRefused) {
    const QImage start = distinctPicture(7, 4);
    const char* seconds[] = {"Spiegeln1",   "Rckgngig1", "Gre1",
                             "N256Farben1", "Kippen1",   "N16Farben1"};
    for (const char* second : seconds) {
        zeige(start);
        shell::takeSnapshot(f); // a snapshot of the start, so that undo has something to do
        QMetaObject::invokeMethod(
            qApp, [this, second] { waehle(f, second); }, Qt::QueuedConnection);
        const int beeps = ui.beeps();
        waehle(f, "N90GradUhrzeigersinn1");
        EXPECT_EQ(ui.beeps() - beeps, 1) << second; // the refusal
        EXPECT_EQ(pixels(f.bild.aktDib), start.transformed(QTransform().rotate(90))) << second;
        EXPECT_EQ(pixels(f.bild.undoDib), start) << second;
        EXPECT_EQ(QSize(f.bild.dibBreite, f.bild.dibHoehe), QSize(4, 7)) << second;
        EXPECT_EQ(f.Image->picture().size(), QSize(4, 7)) << second;
        EXPECT_TRUE(f.button("OpenBtn").isEnabled()) << second;
    }
    EXPECT_TRUE(ui.messages().isEmpty()); // no "Fehler bei Lock"
    EXPECT_TRUE(ui.dialogsShown().isEmpty());
    // Once the command has ended, commands run again.
    EXPECT_FALSE(f.work().running());
    waehle(f, "Spiegeln1");
    EXPECT_EQ(pixels(f.bild.aktDib),
              start.transformed(QTransform().rotate(90)).mirrored(true, false));
}

TEST_F(EditingTest, PictureWorkIsOnePerWindowAndNests) {
    // Every part that replaces the picture asks the same instance.
    shell::PictureWork& work = f.work();
    EXPECT_EQ(&work, &f.work());
    EXPECT_FALSE(work.refuse());
    {
        const shell::PictureWork::Scope scope(work);
        { const shell::PictureWork::Scope inner(work); }
        EXPECT_TRUE(work.running());
        EXPECT_TRUE(work.refuse());
        EXPECT_EQ(ui.beeps(), 1);
    }
    EXPECT_FALSE(work.running());
}

} // namespace
} // namespace bildax::editing
