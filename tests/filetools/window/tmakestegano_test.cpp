// The steganography wizard: its pages, the summary, the analysis through the
// dialog, the access gate and what stays between openings.
#include "filetools/window/name_edit.h"
#include "filetools_fixture.h"
#include "platform/dib/dib.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>

namespace bildax::filetools {
namespace {

// Drives the wizard as a user would. A test first writes its files and calls createTools, then
// hands script the clicks to make, and last triggers the menu action. That action returns only
// when the wizard has closed, so lambdas may capture locals by reference and the test can read the
// results right afterwards.
class SteganoTest : public FileToolsTest {
protected:
    // A BMP file of that size and depth in the program folder.
    std::string picture(const char* name, int breite, int hoehe, int bits = 24) {
        // bmpFile takes over the new DIB and frees it, so nothing is left to release here.
        return bmpFile(name, dib::CREATEDIB(breite, hoehe, bits));
    }
    // Writes the DIB as a BMP file and frees it.
    std::string bmpFile(const char* name, mem::Handle dib) {
        const pictfilter::FilterSize size;
        const std::string full = file(name);
        // EXPECT, not ASSERT: a function that returns a value cannot use ASSERT, and the DIB below
        // must be freed after a failed export too.
        EXPECT_EQ(pictfilter::IPEXPORT(full.c_str(), 0x1B, 0, 0, pictfilter::kTypeBmp, nullptr,
                                       &size, dib, 0),
                  pictfilter::kOk);
        mem::GlobalFree(dib);
        return full;
    }
    // Only the length matters to the capacity tests, so the content is one repeated letter. The
    // result is the full path, as the wizard's name fields take it.
    std::string text(const char* name, std::size_t bytes) {
        test::writeFile(file(name), std::string(bytes, 't'));
        return file(name);
    }

    // The split keeps blank lines, so the expected lists have to name the " " and "" entries as
    // well.
    static QStringList log(const Tmakestegano& w) { return w.aktionen->toPlainText().split(u'\n'); }
    // The log after the summary.
    static QStringList analysis(const Tmakestegano& w) {
        const QStringList all = log(w);
        const auto end = all.indexOf(QStringLiteral("Drücken Sie \"Beenden\" oder \"Abbruch\""));
        // Without the closing line of the summary indexOf gives -1 and mid(0) returns the whole
        // log, so a missing summary shows up in the comparison instead of passing as an empty
        // analysis.
        return all.mid(end + 1);
    }

    // Opens the wizard from its menu item, fills it in, runs the analysis
    // and hands the wizard to `check` before it closes.
    void run(const std::string& grafik, const std::string& txt, bool hochrechnen, bool anpassen,
             std::function<void(Tmakestegano&)> check = {}) {
        // The arguments are captured by copy. Results leave through `check`, whose own captures
        // refer to the calling test's locals.
        script<Tmakestegano>(QStringLiteral("Tmakestegano"), [=](Tmakestegano& w) {
            w.FilenameEdit1->setText(QString::fromStdString(grafik));
            w.stegatext->setText(QString::fromStdString(txt));
            w.hochrechnen->setChecked(hochrechnen);
            w.grafikanpassen->setChecked(anpassen);
            // Three steps lead from page 0 to page 3, the only page on which Beenden is enabled; a
            // click on a disabled button does nothing.
            for (int i = 0; i < 3; ++i) {
                w.weiter->click();
            }
            // The click returns after the analysis has ended, so `check` sees the finished log.
            w.Beenden->click();
            if (check) {
                check(w);
            }
            // Closing comes last because it frees the loaded picture, which a check may still want
            // to look at.
            w.BitBtn1->click();
        });
        form->action("TextinGrafikverstecken1").trigger();
    }
};

TEST_F(SteganoTest, LooksAsDesigned) {
    createTools();
    Tmakestegano& w = dialog<Tmakestegano>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Steganografie"));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()); // a dialog frame
    EXPECT_GE(w.width(), 458);
    ASSERT_EQ(w.Notebook1->count(), 4);
    QStringList pages;
    for (int i = 0; i < 4; ++i) {
        pages << w.Notebook1->widget(i)->objectName();
    }
    EXPECT_EQ(pages, (QStringList{"Grafik", "Text", "Verfahren", "Ablauf"}));
    // These are the defaults of a fresh wizard. The tests that go through run set the last two
    // boxes themselves and leave the first two ticked.
    for (QCheckBox* box : {w.textkill, w.cyphertext, w.hochrechnen, w.grafikanpassen}) {
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    }
    EXPECT_EQ(w.hochrechnen->text(), QStringLiteral("Grafik immer auf 24 Bit hochrechnen"));
    // The wizard has not been opened here, so isVisible would be false for every child.
    // isVisibleTo asks whether the button would show once its dialog does.
    EXPECT_FALSE(w.Beenden->isVisibleTo(&w));
    EXPECT_FALSE(w.Beenden->isEnabled());
    EXPECT_EQ(w.vorher->text(), QStringLiteral("&Zurück"));
    EXPECT_EQ(w.weiter->text(), QStringLiteral("&Weiter"));
    EXPECT_EQ(w.BitBtn1->text(), QStringLiteral("&Abbruch"));
    EXPECT_TRUE(w.aktionen->isReadOnly());
    EXPECT_EQ(w.Image4->size(), QSize(193, 241));
    EXPECT_EQ(w.FilenameEdit1->request().title,
              QStringLiteral("Datei für Steganografie auswählen"));
    EXPECT_EQ(w.stegatext->request().title, QStringLiteral("Text für Steganografie auswählen"));
    EXPECT_TRUE(w.stegatext->request().filter.startsWith(QStringLiteral("Textdateien|*.txt")));
    EXPECT_TRUE(w.findChildren<QPushButton*>(QStringLiteral("BitBtn2")).isEmpty()); // no help
}

TEST_F(SteganoTest, PagesSummaryAndBeenden) {
    const std::string grafik = picture("bild.bmp", 40, 30);
    const std::string txt = text("geheim.txt", 77);
    createTools();
    script<Tmakestegano>(QStringLiteral("Tmakestegano"), [&](Tmakestegano& w) {
        EXPECT_EQ(w.Notebook1->currentIndex(), 0);
        EXPECT_FALSE(w.vorher->isEnabled());
        EXPECT_TRUE(w.FilenameEdit1->request().filter.startsWith(QStringLiteral("Dateien|*.BMP")));
        w.FilenameEdit1->setText(QString::fromStdString(grafik));
        w.stegatext->setText(QString::fromStdString(txt));
        // With the box off the summary has no line about 24 bits. The same box is ticked further
        // down to prove that the line then appears.
        w.hochrechnen->setChecked(false);
        for (int page = 1; page <= 3; ++page) {
            w.weiter->click();
            EXPECT_EQ(w.Notebook1->currentIndex(), page);
            // Beenden belongs to the last page alone; pages 1 and 2 must not show it.
            EXPECT_EQ(w.Beenden->isVisible(), page == 3);
        }
        EXPECT_FALSE(w.weiter->isEnabled());
        EXPECT_TRUE(w.Beenden->isEnabled());
        // Read from the disk, so the expected line does not depend on how large the BMP headers
        // are.
        const QString fileSize = QString::number(std::filesystem::file_size(grafik));
        EXPECT_EQ(log(w),
                  (QStringList{"Grafik: bild.bmp", "Größe: " + fileSize, " ", "Text: geheim.txt",
                               "Größe: 77", " ", " ", "Text verschlüsseln mit BLOWFISH", " ",
                               "Grafikgröße anpassen ", " ",
                               "Drücken Sie \"Beenden\" oder \"Abbruch\""}));
        // Going back hides "&Beenden"; coming back rebuilds the summary.
        w.vorher->click();
        EXPECT_FALSE(w.Beenden->isVisible());
        EXPECT_FALSE(w.Beenden->isEnabled());
        w.hochrechnen->setChecked(true);
        w.weiter->click();
        EXPECT_TRUE(w.Beenden->isVisible());
        EXPECT_TRUE(w.Beenden->isEnabled());
        EXPECT_TRUE(log(w).contains(QStringLiteral("Grafik auf 24 Bit hochrechnen")));
        w.BitBtn1->click();
    });
    form->action("TextinGrafikverstecken1").trigger();
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The figures match one byte of text for every eight pixels, up to a ceiling. 400 x 300 is 120000
// pixels and gives 15000 bytes; 640 x 480 is 307200 pixels and would give 38400, but the log stops
// at 30000.
TEST_F(SteganoTest, CapacityOfTwoPictures) {
    const std::string txt = text("t.txt", 10);
    createTools();
    QStringList gross;
    QStringList mittel;
    bool enabled = true;
    run(picture("gross.bmp", 640, 480), txt, true, true, [&](Tmakestegano& w) {
        gross = analysis(w);
        // After a successful analysis the button is off, so the same picture cannot be analysed
        // twice in a row. UnknownTypeAfterAGoodRun shows the opposite for a failed one.
        enabled = w.Beenden->isEnabled();
        EXPECT_FALSE(w.Image4->pixmap().isNull()); // the preview
    });
    run(picture("mittel.bmp", 400, 300), txt, true, true,
        [&](Tmakestegano& w) { mittel = analysis(w); });
    EXPECT_EQ(gross,
              (QStringList{"Lade : gross.bmp", " ", "Breite : 640 Pixel", "Höhe   : 480 Pixel",
                           "Tiefe  : 24 Bit", " ", "max. Textgrösse: 30000 Bytes", " "}));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(mittel.contains(QStringLiteral("max. Textgrösse: 15000 Bytes")));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The area is 193 x 241, taller than wide. With the proportions kept, a 40 x 30 picture would fill
// only about 193 x 144 of it, and the corners would show background instead of the picture's
// colours.
TEST_F(SteganoTest, ThePreviewIsStretchedIntoItsWholeArea) {
    // 40 x 30, wider than the area, in four quarters of their own colour.
    const QImage quarters = shell::testPicture(40, 30);
    // testDib has to draw the same quarters as testPicture, since the corners are compared between
    // the two.
    const std::string grafik = bmpFile("viertel.bmp", shell::testDib(40, 30));
    const std::string txt = text("t.txt", 10);
    createTools();
    QImage shown;
    run(grafik, txt, true, true, [&](Tmakestegano& w) {
        // Copied out while the wizard is open. RGB32 makes the pixel values opaque whatever format
        // the pixmap has.
        shown = w.Image4->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    });
    // An ASSERT, because the coordinates below are valid only in an image of exactly this size.
    ASSERT_EQ(shown.size(), QSize(193, 241));
    // Each corner of the area shows the picture's corner: nothing is left
    // empty above, below or beside it.
    EXPECT_EQ(shown.pixel(0, 0), quarters.pixel(0, 0));
    // The last column of the area, 192, must show the last column of the picture, 39; rows 240 and
    // 29 correspond in the same way.
    EXPECT_EQ(shown.pixel(192, 0), quarters.pixel(39, 0));
    EXPECT_EQ(shown.pixel(0, 240), quarters.pixel(0, 29));
    EXPECT_EQ(shown.pixel(192, 240), quarters.pixel(39, 29));
}

// The same 8 bit picture is analysed without and with conversion. Without it the analysis ends at
// the depth and reports no capacity; with it the capacity equals that of a 24 bit picture of 400 x
// 300.
TEST_F(SteganoTest, PictureOf256Colours) {
    const std::string grafik = picture("farben.bmp", 400, 300, 8);
    const std::string txt = text("t.txt", 10);
    createTools();
    QStringList ohne;
    QStringList mit;
    int tiefe = 0;
    run(grafik, txt, false, true, [&](Tmakestegano& w) { ohne = analysis(w); });
    run(grafik, txt, true, true, [&](Tmakestegano& w) {
        mit = analysis(w);
        // Asked inside the check, while the wizard still holds the converted picture.
        tiefe = w.analyse().stegoTiefe();
    });
    // mid(2) skips the "Lade" line and the blank after it. mid(6) below also skips width, height,
    // depth and their blank, so it begins at the conversion.
    EXPECT_EQ(ohne.mid(2),
              (QStringList{"Breite : 400 Pixel", "Höhe   : 300 Pixel", "Tiefe  : 8 Bit", " ",
                           "Anzahl der Farben nicht ausreichend !!", "Keine 24 bit Grafik !!"}));
    EXPECT_EQ(mit.mid(6),
              (QStringList{"Hochrechnen auf 24 Bit", "", "max. Textgrösse: 15000 Bytes", " "}));
    EXPECT_EQ(tiefe, 24);
}

// The picture holds 15000 bytes, 5000 too few for this text. Whether that is an error depends on
// grafikanpassen alone.
TEST_F(SteganoTest, TextOf20000Bytes) {
    const std::string grafik = picture("mittel.bmp", 400, 300);
    const std::string txt = text("lang.txt", 20000);
    createTools();
    QStringList ohne;
    QStringList mit;
    run(grafik, txt, true, false, [&](Tmakestegano& w) { ohne = analysis(w); });
    run(grafik, txt, true, true, [&](Tmakestegano& w) { mit = analysis(w); });
    // A run without complaint logs eight lines, from "Lade" to the blank after the capacity. Entry
    // 8 is therefore the first line of the refusal, and a size of 8 in the second run means that
    // none followed.
    EXPECT_EQ(ohne.mid(8),
              (QStringList{"Zuwenig Pixel für Text!!", "Keine automatische Anpassung !!"}));
    EXPECT_EQ(mit.size(), 8);
}

// A failed run after a good one must not keep the first picture, and must leave Beenden usable,
// unlike the good one.
TEST_F(SteganoTest, UnknownTypeAfterAGoodRun) {
    const std::string gut = picture("gut.bmp", 64, 48);
    const std::string txt = text("t.txt", 10);
    test::writeFile(file("bild.xyz"), "x");
    createTools();
    script<Tmakestegano>(QStringLiteral("Tmakestegano"), [&](Tmakestegano& w) {
        w.FilenameEdit1->setText(QString::fromStdString(gut));
        w.stegatext->setText(QString::fromStdString(txt));
        for (int i = 0; i < 3; ++i) {
            w.weiter->click();
        }
        w.Beenden->click();
        EXPECT_FALSE(w.Beenden->isEnabled());
        // Back from page 3 to page 0, where the picture is chosen. Coming forward again enables
        // Beenden, which the good run had switched off.
        w.vorher->click();
        w.vorher->click();
        w.vorher->click();
        w.FilenameEdit1->setText(QString::fromStdString(file("bild.xyz")));
        for (int i = 0; i < 3; ++i) {
            w.weiter->click();
        }
        w.Beenden->click();
        EXPECT_EQ(analysis(w),
                  (QStringList{"Lade : bild.xyz", " ", "bild.xyz nicht geladen ", "Abbruch"}));
        EXPECT_TRUE(w.Beenden->isEnabled()); // the analysis can be run again
        // The picture of the first run is gone as well, so nothing can go on working with it under
        // the new name.
        EXPECT_EQ(w.analyse().stegoDib(), 0u);
        w.BitBtn1->click();
    });
    form->action("TextinGrafikverstecken1").trigger();
    // A single message in all: the good run before it raised none.
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Unbekannter Dateityp")});
}

// A refusal is not remembered, but a pass is. The wrong answer costs one prompt, the next run asks
// again and makes it two, and the third run does not ask.
TEST_F(SteganoTest, TheAccessGateGuardsTheImport) {
    const std::string grafik = picture("gut.bmp", 64, 48);
    const std::string txt = text("t.txt", 10);
    writeIni("[DDE]\nsuchen=geheim\n");
    createTools();
    answerPrompts(QStringLiteral("falsch"));
    QStringList refused;
    run(grafik, txt, true, true, [&](Tmakestegano& w) { refused = analysis(w); });
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Zugang verweigert !!")});
    // The gate ends the analysis the way a failed load does, before any size is logged.
    EXPECT_EQ(refused.mid(2), (QStringList{"gut.bmp nicht geladen ", "Abbruch"}));

    answerPrompts(QStringLiteral("geheim"));
    QStringList passed;
    run(grafik, txt, true, true, [&](Tmakestegano& w) { passed = analysis(w); });
    EXPECT_TRUE(passed.contains(QStringLiteral("Breite : 64 Pixel")));
    run(grafik, txt, true, true);
    EXPECT_EQ(prompts, 2); // asked once per run of the program
}

// What arrives while the analysis lets events run (the display of the
// loaded picture): posted before "&Beenden", dispatched inside it.
TEST_F(SteganoTest, ClicksWhileTheAnalysisRuns) {
    const std::string grafik = picture("bild.bmp", 40, 30);
    const std::string txt = text("t.txt", 10);
    // 40 x 30 is 1200 pixels, and an eighth of that is the 150 bytes in the log.
    const QStringList oneRun{
        "Lade : bild.bmp", " ", "Breite : 40 Pixel",          "Höhe   : 30 Pixel",
        "Tiefe  : 24 Bit", " ", "max. Textgrösse: 150 Bytes", " "};
    // Once a close is requested, the analysis stops after loading and logs no measurements.
    const QStringList stopped{"Lade : bild.bmp", " "};
    // Sent straight to the dialog, so the case does not depend on which child has the focus.
    const auto escape = [](Tmakestegano& w) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &key);
    };
    // In each case `arrives` is what comes in during the analysis. Beenden and Zurück are refused
    // with one beep and the run completes; the ways of closing make no sound and stop it.
    const struct {
        const char* name;
        std::function<void(Tmakestegano&)> arrives;
        int beeps;
        bool closes;
        QStringList log;
    } cases[] = {
        {"Beenden again", [](Tmakestegano& w) { w.Beenden->click(); }, 1, false, oneRun},
        {"Zurück", [](Tmakestegano& w) { w.vorher->click(); }, 1, false, oneRun},
        {"Abbruch", [](Tmakestegano& w) { w.BitBtn1->click(); }, 0, true, stopped},
        {"Escape", escape, 0, true, stopped},
        {"close box", [](Tmakestegano& w) { w.close(); }, 0, true, stopped},
        {"Beenden again, then Abbruch",
         [](Tmakestegano& w) {
             // The refused click must not swallow the cancel that follows: one beep, and the
             // wizard still closes.
             w.Beenden->click();
             w.BitBtn1->click();
         },
         1, true, stopped},
    };
    createTools();
    for (const auto& c : cases) {
        // Beeps and messages add up over all cases of this test, so only the growth within a case
        // is compared.
        const int beepsBefore = ui.beeps();
        const qsizetype messagesBefore = ui.messages().size();
        bool arrived = false;
        // This flag and the next start with the value that fails, so a callback that never ran
        // cannot pass unnoticed.
        bool heldWhileRunning = false;
        bool closedAtOnce = true;
        QStringList seen;
        int page = -1;
        script<Tmakestegano>(QStringLiteral("Tmakestegano"), [&](Tmakestegano& w) {
            w.FilenameEdit1->setText(QString::fromStdString(grafik));
            w.stegatext->setText(QString::fromStdString(txt));
            for (int i = 0; i < 3; ++i) {
                w.weiter->click();
            }
            // A zero timer fires when events are next processed, which happens inside the Beenden
            // click below. Called directly, the action would run before the analysis had begun.
            QTimer::singleShot(0, &w, [&] {
                arrived = true;
                c.arrives(w);
                // The analysis is still below: its picture is not freed yet.
                heldWhileRunning = w.analyse().stegoDib() != 0;
                closedAtOnce = !w.isVisible();
            });
            w.Beenden->click();
            seen = analysis(w);
            page = w.Notebook1->currentIndex();
            // The close takes effect when the analysis has stopped, which is by the time the click
            // returns.
            EXPECT_EQ(w.isVisible(), !c.closes) << c.name;
            // The cases that leave the wizard open are cancelled here; otherwise the menu action
            // would not return. This is also why the result is Rejected in every case.
            if (w.isVisible()) {
                w.BitBtn1->click();
            }
        });
        form->action("TextinGrafikverstecken1").trigger();

        // Closing does not destroy the wizard, so its state can be read afterwards.
        const Tmakestegano& w = dialog<Tmakestegano>();
        EXPECT_TRUE(arrived) << c.name;
        EXPECT_EQ(seen, c.log) << c.name; // one analysis, nothing nested
        EXPECT_EQ(page, Tmakestegano::kAblauf) << c.name;
        EXPECT_EQ(ui.beeps() - beepsBefore, c.beeps) << c.name;
        EXPECT_TRUE(heldWhileRunning) << c.name;
        EXPECT_FALSE(closedAtOnce) << c.name;
        EXPECT_EQ(ui.messages().size(), messagesBefore) << c.name; // no "Fehler bei Lock"
        EXPECT_FALSE(w.isVisible()) << c.name;
        EXPECT_EQ(w.result(), QDialog::Rejected) << c.name;
        EXPECT_EQ(w.analyse().stegoDib(), 0u) << c.name; // freed once it had stopped
    }
}

// One wizard object serves every opening. Opening resets the page, the preview and Beenden, while
// the names, the boxes and the old log stay.
TEST_F(SteganoTest, OpenedAgainOnGrafikWithAnEmptyPreviewAndTheRestKept) {
    const std::string grafik = picture("gut.bmp", 64, 48);
    const std::string txt = text("t.txt", 10);
    createTools();
    QStringList before;
    // hochrechnen is switched off because it starts out ticked; only a value other than the
    // default proves that the box was kept.
    run(grafik, txt, false, true, [&](Tmakestegano& w) { before = log(w); });
    EXPECT_EQ(dialog<Tmakestegano>().analyse().stegoDib(), 0u); // freed at the close
    script<Tmakestegano>(QStringLiteral("Tmakestegano"), [&](Tmakestegano& w) {
        EXPECT_EQ(w.Notebook1->currentIndex(), 0);
        EXPECT_TRUE(w.Image4->pixmap().isNull());
        EXPECT_EQ(w.FilenameEdit1->text(), QString::fromStdString(grafik));
        EXPECT_EQ(w.stegatext->text(), QString::fromStdString(txt));
        EXPECT_FALSE(w.hochrechnen->isChecked());
        EXPECT_EQ(log(w), before);
        EXPECT_FALSE(w.Beenden->isVisible());
        w.BitBtn1->click();
    });
    form->action("TextinGrafikverstecken1").trigger();
}

} // namespace
} // namespace bildax::filetools
