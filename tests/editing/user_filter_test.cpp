// The user filter: its dialog's matrix after each way of closing, filter
// files loaded and saved through it, and the command's frame.
#include "editing/dialogs/spin_edit.h"
#include "pixel_fixture.h"
#include "platform/dock/dock_bar.h"
#include "support/temp_dir.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace bildax::editing {
namespace {

using Matrix = std::array<std::int16_t, 10>;

// The fixture works on the one Tneufilter that the main window f holds. The object outlives its
// showings, so values left in the spin edits carry over to the next showing within a test, while
// filterMatrix is set to 0 at the start of a showing.
class UserFilterTest : public PixelTest {
protected:
    Tneufilter& dialog() const { return f.dialog<Tneufilter>(); }
    test::TempDir files;

    // Queues what the user does and shows nothing itself, so it must run before the command that
    // opens the dialog. The cast relies on the queue handing over the dialog registered under the
    // name "Tneufilter".
    void skript(std::function<void(Tneufilter&)> script) {
        ui.onDialog(QStringLiteral("Tneufilter"),
                    [script](QDialog& d) { script(static_cast<Tneufilter&>(d)); });
    }
    // Shows the dialog without a command around it: the queued script runs during exec and has to
    // close the dialog. filterMatrix is then read after the return.
    int zeigeDialog(std::function<void(Tneufilter&)> script) {
        skript(std::move(script));
        return ui::interaction().exec(dialog());
    }
    // Goes through the spin edits as a user would and leaves filterMatrix to the dialog. The
    // matrix has ten words but there are nine edits, so the tenth cannot be set from here.
    void setze(const std::array<int, 9>& werte) {
        for (std::size_t i = 0; i < 9; ++i) {
            dialog().mat[i]->setValue(werte[i]);
        }
    }
    // Reads what the edits show, which may differ from filterMatrix; the tests compare both to
    // tell a value shown from a value taken over.
    std::array<int, 9> gezeigt() const {
        std::array<int, 9> werte{};
        for (std::size_t i = 0; i < 9; ++i) {
            werte[i] = dialog().mat[i]->wert();
        }
        return werte;
    }
};

TEST_F(UserFilterTest, ControlsOfTheDialog) {
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Filter anwenden"));
    EXPECT_EQ(dialog().hauptdock->windowTitle(), QStringLiteral("filterdock"));
    EXPECT_EQ(dialog().RxSpeedButton1->statusTip(), QStringLiteral("Filterwerte löschen"));
    EXPECT_EQ(dialog().RxSpeedButton2->statusTip(), QStringLiteral("Filter laden"));
    EXPECT_EQ(dialog().RxSpeedButton3->statusTip(), QStringLiteral("Filterwerte speichern"));
    EXPECT_EQ(dialog().buttons.ok->statusTip(), QStringLiteral("Filter ausführen"));
    for (std::size_t i = 0; i < 9; ++i) {
        // The object names count from 1 and the array from 0: mat[0] is "mat1", mat[8] is "mat9".
        EXPECT_EQ(dialog().mat[i]->objectName(), QStringLiteral("mat%1").arg(i + 1));
        EXPECT_EQ(dialog().mat[i]->minimum(), -512);
        EXPECT_EQ(dialog().mat[i]->maximum(), 512);
        EXPECT_EQ(dialog().mat[i]->statusTip(), QStringLiteral("Filterwert -512 +512"));
    }
}

TEST_F(UserFilterTest, MatrixAfterEachWayOfClosing) {
    // Ok: the spin edits' values.
    zeigeDialog([this](Tneufilter& d) {
        setze({0, -1, 0, -1, 5, -1, 0, -1, 0});
        d.buttons.ok->click();
    });
    EXPECT_EQ(dialog().filterMatrix, (Matrix{0, -1, 0, -1, 5, -1, 0, -1, 0, 0}));
    // Shown again and closed at once with Ok: the values still shown.
    zeigeDialog([](Tneufilter& d) {
        EXPECT_EQ(d.filterMatrix, Matrix{}); // each showing starts at 0
        d.buttons.ok->click();
    });
    // Nothing was typed in this showing, so a matrix filled by changes alone would still be 0. Ok
    // has to read all nine edits again.
    EXPECT_EQ(dialog().filterMatrix, (Matrix{0, -1, 0, -1, 5, -1, 0, -1, 0, 0}));
    // Abbruch: all 0.
    zeigeDialog([](Tneufilter& d) { d.buttons.abbruch->click(); });
    EXPECT_EQ(dialog().filterMatrix, Matrix{});
    // The close box without changes: 0; after one change to 7: only that word.
    zeigeDialog([](Tneufilter& d) { d.close(); });
    EXPECT_EQ(dialog().filterMatrix, Matrix{});
    zeigeDialog([](Tneufilter& d) {
        // A changed text writes its word at once, without Ok. The other words stay 0 although
        // setze last gave some of those edits -1 and 5.
        d.mat[3]->lineEdit()->setText(QStringLiteral("7"));
        d.close();
    });
    EXPECT_EQ(dialog().filterMatrix, (Matrix{0, 0, 0, 7, 0, 0, 0, 0, 0, 0}));
    // Text that is no number reads as -512.
    zeigeDialog([](Tneufilter& d) {
        d.mat[0]->lineEdit()->setText(QStringLiteral("x"));
        d.buttons.ok->click();
    });
    // -512 is also the lower bound of the edits, so unreadable text ends at the minimum and not at
    // 0.
    EXPECT_EQ(dialog().filterMatrix[0], -512);
    // "Filterwerte löschen": every spin edit 0.
    zeigeDialog([](Tneufilter& d) {
        d.RxSpeedButton1->click();
        d.close();
    });
    // Checked on the edits, since the matrix starts at 0 and would not show whether the button did
    // anything.
    EXPECT_EQ(gezeigt(), (std::array<int, 9>{}));
}

TEST_F(UserFilterTest, SavingAndLoadingFilterFiles) {
    const std::string datei = files.file("kanten.fil");
    ui.answerFile(QString::fromStdString(datei));
    zeigeDialog([this](Tneufilter& d) {
        setze({0, -1, 0, -1, 5, -1, 0, -1, 0});
        d.RxSpeedButton3->click();
        // The file is written by the click on the save button, so leaving with Abbruch afterwards
        // does not undo it.
        d.buttons.abbruch->click();
    });
    // The format is the head word and then nine values, one to a line, with CR LF after each line.
    // The matrix's tenth word is not saved.
    EXPECT_EQ(test::readFile(datei),
              "FILTERDATEI\r\n0\r\n-1\r\n0\r\n-1\r\n5\r\n-1\r\n0\r\n-1\r\n0\r\n");
    ASSERT_FALSE(ui.fileRequests().empty());
    EXPECT_EQ(ui.fileRequests().back().title, QStringLiteral("Filter speichern..."));
    EXPECT_EQ(ui.fileRequests().back().filter, QStringLiteral("Filterdateien|*fil"));
    EXPECT_EQ(ui.fileRequests().back().defaultSuffix, QStringLiteral("fil"));

    // gezeigt and matrix are kept apart because loading fills the edits, and a word of the matrix
    // follows only when its edit's text changes.
    struct Case {
        const char* name;
        std::string text;
        std::array<int, 9> gezeigt; // from all 3 before loading
        Matrix matrix;
        QString meldung;
    };
    // In the second case 1000 is cut to 512, the seven lines with 3 match what is shown and leave
    // their words at 0, and the tenth value, 99, is ignored. Values are set one after another, so
    // when a line is bad or missing the earlier ones stay: "1, 2, x" gives 1, 2 and then the old
    // 3s. Lines ending in LF are read as well as those ending in CR LF.
    const Case cases[] = {
        {"a saved file",
         test::readFile(datei),
         {0, -1, 0, -1, 5, -1, 0, -1, 0},
         {0, -1, 0, -1, 5, -1, 0, -1, 0, 0},
         {}},
        {"1000 and eleven lines",
         "FILTERDATEI\n1000\n2\n3\n3\n3\n3\n3\n3\n3\n99\n",
         {512, 2, 3, 3, 3, 3, 3, 3, 3},
         {512, 2, 0, 0, 0, 0, 0, 0, 0, 0},
         {}},
        {"small letters",
         "filterdatei\n1\n2\n3\n4\n5\n6\n7\n8\n9\n",
         {3, 3, 3, 3, 3, 3, 3, 3, 3},
         {},
         QStringLiteral("Kein gültiger Filter")},
        {"a line that is no number",
         "FILTERDATEI\n1\n2\nx\n4\n5\n6\n7\n8\n9\n",
         {1, 2, 3, 3, 3, 3, 3, 3, 3},
         {1, 2, 0, 0, 0, 0, 0, 0, 0, 0},
         QStringLiteral("'x' ist kein gültiger Integerwert")},
        {"too few lines",
         "FILTERDATEI\n-4\n",
         {-4, 3, 3, 3, 3, 3, 3, 3, 3},
         {-4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         QStringLiteral("Listenindex außerhalb des zulässigen Bereichs")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = files.file("laden.fil");
        test::writeFile(name, c.text);
        // This must come before the showing: the matrix is set to 0 when the dialog opens, so
        // whatever these changes wrote to it is gone before the file is loaded.
        setze({3, 3, 3, 3, 3, 3, 3, 3, 3});
        ui.answerFile(QString::fromStdString(name));
        // Messages pile up over the cases, so the number before the load is needed to see that
        // exactly one or none was added.
        const int meldungen = static_cast<int>(ui.messages().size());
        zeigeDialog([](Tneufilter& d) {
            d.RxSpeedButton2->click();
            // Closing with Ok would read all nine edits and hide which words the load itself
            // changed.
            d.close();
        });
        EXPECT_EQ(gezeigt(), c.gezeigt);
        // A word changes only where the text shown changed.
        EXPECT_EQ(dialog().filterMatrix, c.matrix);
        if (c.meldung.isEmpty()) {
            EXPECT_EQ(ui.messages().size(), meldungen);
        } else {
            ASSERT_EQ(ui.messages().size(), meldungen + 1);
            EXPECT_EQ(ui.messages().back(), c.meldung);
        }
    }
    EXPECT_EQ(ui.fileRequests().back().title, QStringLiteral("Filter laden..."));
    EXPECT_EQ(ui.fileRequests().back().filter, QStringLiteral("Filterdateien|*.fil"));

    // A file that cannot be opened or written: the platform's messages.
    const std::string fehlt = files.file("fehlt.fil");
    // The folder "kein" does not exist, so the file cannot be created in it.
    const std::string nirgends = files.file("kein/ordner.fil");
    ui.answerFile(QString::fromStdString(fehlt));
    ui.answerFile(QString::fromStdString(nirgends));
    zeigeDialog([](Tneufilter& d) {
        // The queued answers are used in order: the load gets the missing file, the save gets the
        // missing folder. The messages below are expected in the same order.
        d.RxSpeedButton2->click();
        d.RxSpeedButton3->click();
        d.close();
    });
    ASSERT_GE(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[ui.messages().size() - 2],
              QString::fromStdString("Kann Datei " + fehlt + " nicht öffnen"));
    EXPECT_EQ(ui.messages().back(),
              QString::fromStdString("Kann Datei " + nirgends + " nicht erstellen"));
    // Cancelled choosers do nothing.
    ui.answerFile(QString());
    ui.answerFile(QString());
    const int meldungen = static_cast<int>(ui.messages().size());
    zeigeDialog([](Tneufilter& d) {
        d.RxSpeedButton2->click();
        d.RxSpeedButton3->click();
        d.close();
    });
    EXPECT_EQ(ui.messages().size(), meldungen);
}

TEST_F(UserFilterTest, TheCommandFiltersInTrueColourWhenAWordIsNotZero) {
    // A 4-bit picture: the snapshot keeps 4 bits, the result has 24.
    {
        const mem::Handle voll = dib::dibFromImage(distinctPicture(12, 8));
        const mem::Lock lock(voll);
        const mem::Handle vierBit = dib::DITHERTO4(lock.data(), lock.size());
        mem::GlobalFree(voll);
        shell::showPicture(f, vierBit);
    }
    // Taken before the command runs, because the command replaces aktDib.
    const QImage vier = pixels(f.bild.aktDib);
    ASSERT_EQ(f.bild.dibFarbtiefe, 4);
    // The identity: weight 1 in the middle.
    skript([this](Tneufilter& d) {
        setze({0, 0, 0, 0, 1, 0, 0, 0, 0});
        d.buttons.ok->click();
    });
    waehle("Filteranwenden1");
    // The identity changes no colour, so the new depth is what shows that the filter ran.
    EXPECT_EQ(depthOf(f.bild.aktDib), 24);
    EXPECT_EQ(depthOf(f.bild.undoDib), 4);
    // With 1 in the middle and 0 around it, a pixel's sum is its own colour; the result must equal
    // the 4-bit picture's colours, merely stored in more bits.
    EXPECT_EQ(pixels(f.bild.aktDib), vier.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(f.bild.dibFarbtiefe, 24);

    // Abbruch, and the close box without changes: no lock, no snapshot.
    for (const auto& script :
         {std::function<void(Tneufilter&)>([](Tneufilter& d) { d.buttons.abbruch->click(); }),
          std::function<void(Tneufilter&)>([](Tneufilter& d) { d.close(); })}) {
        const mem::Handle shown = f.bild.aktDib;
        const mem::Handle snapshot = f.bild.undoDib;
        // The edits still hold the 1 from the first run, but in both ways of closing the matrix is
        // all 0, and the command then leaves the picture alone.
        skript(script);
        // The tool button takes the place of the menu item used above, so both ways to the command
        // are covered.
        waehle("grbutton10");
        EXPECT_EQ(f.bild.aktDib, shown);
        // The snapshot is still the 4-bit one of the first run; a new one would be another handle.
        EXPECT_EQ(f.bild.undoDib, snapshot);
    }
    // One showing from the menu and two from the button. Without this check the unchanged handles
    // could also mean that the dialog did not open.
    EXPECT_EQ(ui.dialogsShown().size(), 3);
    EXPECT_EQ(ui.beeps(), 0);
}

} // namespace
} // namespace bildax::editing
