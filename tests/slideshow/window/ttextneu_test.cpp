// The script editor: its showing, the insert buttons, load and save byte for
// byte, printing to PDF (pages counted by rendering), the panels, the bars.
#include "slideshow/window/slideshow_fixture.h"

#include "platform/dock/dock_bar.h"
#include "platform/keystate/key_state.h"
#include "slideshow/effect_names.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QToolButton>

namespace bildax::slideshow {
namespace {

using Lines = std::vector<std::string>;

// The editor belongs to the form that createAll() makes, so no test may call editor() before it.
class EditorTest : public SlideshowWindowTest {
protected:
    // The editor as Script1Click shows it, left open for the test.
    Ttextneu& opened() {
        createAll();
        // show() returns at once and leaves the editor usable from the test. The tests that go
        // through the Script1 action need a handler that closes the dialog instead.
        editor().show();
        return editor();
    }
    void TearDown() override {
        // The query is shared by the whole process; an empty one takes out a test's own function
        // before the next test runs.
        keystate::setLockKeyQuery({});
        // A test that failed before createAll() may have no form, and then there is no editor to
        // hide.
        if (form) {
            editor().hide();
        }
        SlideshowWindowTest::TearDown();
    }
    static QString lastLine(const Ttextneu& e) {
        QStringList lines;
        // Walks the document's blocks instead of using scriptLines(), so the test sees the text as
        // displayed, independent of how it is turned back into bytes.
        for (QTextBlock b = e.textfeld->document()->begin(); b.isValid(); b = b.next()) {
            lines << b.text();
        }
        while (!lines.isEmpty() && lines.back().isEmpty()) {
            lines.removeLast();
        }
        // For an empty list the index is -1, and value() then gives an empty string where
        // operator[] would be out of range.
        return lines.value(lines.size() - 1);
    }
    // Sizes of the gaps between a bar's groups.
    static std::vector<int> gaps(const dock::DockBar& bar) {
        std::vector<int> sizes;
        for (const QWidget* w : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The gaps are told from the buttons by letting mouse events through. Only direct
            // children are looked at, so the insides of a spin box or list are not taken for gaps.
            if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) {
                sizes.push_back(w->width());
            }
        }
        return sizes;
    }
};

TEST_F(EditorTest, EveryShowingStartsWithTheHeaderAndTheEffectNames) {
    Ttextneu& e = opened();
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Skript bearbeiten"));
    EXPECT_EQ(e.scriptLines(), Lines{"SKRIPTFILE BILDAX 1.2d"});
    // Checked with ASSERT because item 41, the last of 42 counted from 0, is read next.
    ASSERT_EQ(e.effectbox->count(), 42);
    EXPECT_EQ(e.effectbox->itemText(0), QStringLiteral("No Effect"));
    EXPECT_EQ(e.effectbox->itemText(41), QStringLiteral("Vertical Snake"));
    EXPECT_EQ(e.effectbox->currentIndex(), 0);
    EXPECT_EQ(e.Warten->value(), 0);

    // Both the text and the chosen effect are changed, so that the second showing has something to
    // reset.
    QTest::keyClicks(e.textfeld, QStringLiteral("SHOW x"));
    e.effectbox->setCurrentIndex(5);
    e.hide();
    e.show();
    EXPECT_EQ(e.scriptLines(), Lines{"SKRIPTFILE BILDAX 1.2d"});
    EXPECT_EQ(e.effectbox->currentIndex(), 0);
}

TEST_F(EditorTest, InsertButtonsAddLinesAfterTheLastWhereverTheCaretIs) {
    Ttextneu& e = opened();
    e.SpeedButton3->click(); // the spin edit untouched
    // The number written is the index in the list: 0 for the first entry, 41 for "Vertical Snake".
    e.SpeedButton2->click(); // the first effect
    e.effectbox->setCurrentIndex(e.effectbox->findText(QStringLiteral("Vertical Snake")));
    e.SpeedButton2->click();
    e.Warten->setValue(-4);
    e.SpeedButton3->click();
    EXPECT_EQ(e.scriptLines(),
              (Lines{"SKRIPTFILE BILDAX 1.2d", "WARTE 0", "EFFEKT 0", "EFFEKT 41", "WARTE -4"}));

    // The caret at the start, the last line without its line end.
    e.textfeld->moveCursor(QTextCursor::End);
    // Takes off the line end that the last insertion left, and the X then makes the last line
    // "WARTE -4X" with nothing after it. A button that simply appended would now produce "WARTE
    // -4XSHOW ...", and one that used the caret would write before the header.
    QTest::keyClick(e.textfeld, Qt::Key_Backspace);
    QTest::keyClicks(e.textfeld, QStringLiteral("X"));
    e.textfeld->moveCursor(QTextCursor::Start);
    // The test creates no such file: the name goes into the script as text, with its capitals and
    // umlaut as they are.
    const QString picture = QStringLiteral("/daten/BILDER/Äpfel.BMP");
    ui.answerFile(picture);
    e.SpeedButton1->click();
    EXPECT_EQ(lastLine(e), QStringLiteral("SHOW ") + picture);
    EXPECT_EQ(e.scriptLines().back(), "SHOW /daten/BILDER/Äpfel.BMP");
    // The line that had lost its end is unchanged, so the new line was set off from it.
    EXPECT_EQ(e.scriptLines()[4], "WARTE -4X");

    ASSERT_EQ(ui.fileRequests().size(), 1u);
    const ui::FileRequest& request = ui.fileRequests()[0];
    const QString list = QString::fromLatin1(pictfilter::IPGETIMPORTEXTENSIONS(0x18));
    EXPECT_EQ(request.title, QStringLiteral("Grafik einfügen"));
    // The name field starts out holding the list of patterns, the same string that the filter
    // contains.
    EXPECT_EQ(request.fileName, list);
    EXPECT_EQ(request.filter,
              QStringLiteral("Dateien|") + list + QStringLiteral("|BXCRYPT Dateien|*.bxy|"));

    // Cancelled: nothing is added.
    ui.answerFile(QString());
    e.SpeedButton1->click();
    // The header, the four lines from the buttons and one SHOW line, as before the cancelled
    // question.
    EXPECT_EQ(e.scriptLines().size(), 6u);
}

TEST_F(EditorTest, LoadAndSaveKeepEveryByte) {
    Ttextneu& e = opened();
    std::string allBytes;
    for (int b = 0; b < 256; ++b) {
        // A newline would split the line in two, so it is the one value left out. The other 255
        // stay in, zero and carriage return among them.
        if (b != '\n') {
            allBytes.push_back(static_cast<char>(b));
        }
    }
    // Mixes encodings line by line: the umlauts written out are two bytes of UTF-8, while \xC4 is
    // one byte of Latin-1 and no valid UTF-8 before N or P. The lines with all bytes fit no text
    // encoding and have to survive as well.
    const Lines lines{"SKRIPTFILE BILDAX 1.2d",
                      "DOCKS UNVER\xC4NDERT",
                      "SHOW /home/jörg/Äpfel.jpg",
                      "SHOW C:\\BILDER\\\xC4PFEL.BMP",
                      "# " + allBytes,
                      "SHOW /x/" + allBytes,
                      "",
                      "WARTE 1"};
    const std::string bytes = joinScriptLines(lines);
    const std::string in = pictures.file("ein.sct");
    bildax::test::writeFile(in, bytes);

    ui.answerFile(QString::fromStdString(in));
    e.fileopen->click();
    EXPECT_EQ(e.scriptLines(), lines);
    const QTextDocument& doc = *e.textfeld->document();
    // Both kinds of line must read correctly on screen, the Latin-1 one here and the UTF-8 one
    // below, though they come from the same file.
    EXPECT_EQ(doc.findBlockByNumber(1).text(), QStringLiteral("DOCKS UNVERÄNDERT"));
    EXPECT_EQ(doc.findBlockByNumber(2).text(), QStringLiteral("SHOW /home/jörg/Äpfel.jpg"));

    const std::string out = pictures.file("aus.sct");
    ui.answerFile(QString::fromStdString(out));
    e.filesave->click();
    // Compared with the bytes first written, not with the lines: a line saved in another encoding
    // than it was loaded from would show up here.
    EXPECT_EQ(bildax::test::readFile(out), bytes);

    ASSERT_EQ(ui.fileRequests().size(), 2u);
    const ui::FileRequest& load = ui.fileRequests()[0];
    EXPECT_EQ(load.title, QStringLiteral("Skript laden..."));
    EXPECT_EQ(load.filter, QStringLiteral("Skripte|*.sct"));
    EXPECT_EQ(load.defaultSuffix, QStringLiteral("sct"));
    EXPECT_EQ(load.folder, QString::fromStdString(folder()));
    const ui::FileRequest& save = ui.fileRequests()[1];
    EXPECT_EQ(save.title, QStringLiteral("Skript speichern..."));
    EXPECT_EQ(save.filter, QStringLiteral("Skript|*.sct"));
    EXPECT_TRUE(save.askOverwrite);
    // Saving starts in folder() again, although the script was loaded from the pictures folder
    // just before.
    EXPECT_EQ(save.folder, QString::fromStdString(folder()));
}

TEST_F(EditorTest, FileErrorsKeepTheText) {
    Ttextneu& e = opened();
    // Typed text sets the content apart from a fresh header, so a failed load that reset the
    // editor would be noticed.
    QTest::keyClicks(e.textfeld, QStringLiteral("DOCKS AUS"));
    const Lines before = e.scriptLines();
    ui.answerFile(QString::fromStdString(pictures.file("fehlt.sct")));
    e.fileopen->click();
    // The folder "kein" does not exist, so the file cannot be created.
    ui.answerFile(QString::fromStdString(pictures.file("kein/ordner.sct")));
    e.filesave->click();
    EXPECT_EQ(e.scriptLines(), before);
    EXPECT_EQ(ui.messages(),
              (QStringList{QStringLiteral("Die Datei %1 kann nicht gelesen werden.")
                               .arg(QString::fromStdString(pictures.file("fehlt.sct"))),
                           QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                               .arg(QString::fromStdString(pictures.file("kein/ordner.sct")))}));
}

TEST_F(EditorTest, OkAsksWhereToSaveAndClosesEvenWhenCancelled) {
    createAll();
    // Registered before the trigger, because the action runs the dialog and comes back after it
    // has closed. The handler plays the user and clicks OK while the dialog is open.
    ui.onDialog(QStringLiteral("Ttextneu"),
                [](QDialog& d) { static_cast<Ttextneu&>(d).BitBtn1->click(); });
    ui.answerFile(QString()); // the save dialog cancelled
    form->action("Script1").trigger();
    EXPECT_EQ(ui.dialogsShown(), QStringList{QStringLiteral("Ttextneu")});
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].title, QStringLiteral("Skript speichern..."));
    EXPECT_FALSE(editor().isVisible());
    // Cancelling the save question does not turn OK into a refusal.
    EXPECT_EQ(editor().result(), QDialog::Accepted);
}

TEST_F(EditorTest, AbbruchClosesWithoutAQuestion) {
    createAll();
    ui.onDialog(QStringLiteral("Ttextneu"),
                [](QDialog& d) { static_cast<Ttextneu&>(d).BitBtn3->click(); });
    form->action("Script1").trigger();
    EXPECT_TRUE(ui.fileRequests().empty());
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_EQ(editor().result(), QDialog::Rejected);
}

TEST_F(EditorTest, HelpAtContext800) {
    Ttextneu& e = opened();
    // The button of the row, the one on the bar and the menu item all lead to the same help page,
    // hence three equal requests.
    e.BitBtn2->click();
    e.hlpbtn->click();
    e.popupItem("Hilfe1").trigger();
    ASSERT_EQ(ui.helpRequests().size(), 3u);
    for (const auto& request : ui.helpRequests()) {
        EXPECT_EQ(request.context, 800);
        EXPECT_EQ(request.command, ui::HelpCommand::Context);
    }
}

// Pages of a PDF, counted by rendering each one; and whether the last one
// carries ink.
struct Rendered {
    // Stays 0 when the rendering fails, so the page checks of the caller fail too.
    int pages = 0;
    bool lastHasInk = false;
};

// Needs the pdftoppm program on the machine. It writes one seite-*.pgm for each page into the
// folder, which has to exist and must hold no such files from an earlier call, since they would be
// counted. 30 dpi in grey is enough to find ink and keeps it quick.
Rendered render(const QString& pdf, const QString& folder) {
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"), pdf,
                    folder + QStringLiteral("/seite")});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        // ADD_FAILURE marks the test as failed but lets it go on; FAIL could not be used in a
        // function that returns a value.
        ADD_FAILURE() << "pdftoppm failed: " << pdftoppm.readAllStandardError().toStdString();
        return {};
    }
    // pdftoppm pads the page numbers to equal width, so the order by name is the order of the
    // pages and the last entry is the last page.
    const QStringList pages =
        QDir(folder).entryList({QStringLiteral("seite-*.pgm")}, QDir::Files, QDir::Name);
    Rendered r;
    r.pages = static_cast<int>(pages.size());
    if (!pages.isEmpty()) {
        const QImage last(folder + QStringLiteral("/") + pages.back());
        // The inner break leaves one row only; the condition on lastHasInk ends the outer loop.
        for (int y = 0; y < last.height() && !r.lastHasInk; ++y) {
            for (int x = 0; x < last.width(); ++x) {
                if (qGray(last.pixel(x, y)) < 128) {
                    r.lastHasInk = true;
                    break;
                }
            }
        }
    }
    return r;
}

TEST_F(EditorTest, ScriptOfExactlyTwoPagesPrintsTwoPages) {
    Ttextneu& e = opened();
    QPrinter& printer = ui::currentPrinter();
    const QString pdf = QString::fromStdString(pictures.file("skript.pdf"));
    // Serves twice: called directly it sets up the printer for measuring, and as the answer to the
    // print dialog it does the same and accepts with true.
    const auto toPdf = [&pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    // Has to come before the lines are counted, so that they are measured on the same PDF page
    // that is printed later.
    toPdf(printer);
    const int perPage = Ttextneu::linesPerPrintedPage(printer, e.printFont());
    ASSERT_GT(perPage, 10);

    // The edge on both sides: with 50 lines to a page, 100 lines must fill two pages and 101 must
    // begin a third.
    for (const int lineCount : {2 * perPage, 2 * perPage + 1}) {
        Lines lines;
        for (int i = 0; i < lineCount; ++i) {
            lines.push_back("WARTE " + std::to_string(i));
        }
        e.setScriptLines(lines);
        ui.answerPrintDialog(toPdf);
        e.fileprint->click();
        // A folder for each line count, so the pages of the first run are not counted with those
        // of the second.
        const QString pages =
            QString::fromStdString(pictures.file("seiten" + std::to_string(lineCount)));
        QDir().mkpath(pages);
        const Rendered r = render(pdf, pages);
        EXPECT_EQ(r.pages, lineCount == 2 * perPage ? 2 : 3) << lineCount;
        // Rules out an empty page at the end, which the count alone would not tell from a page of
        // text.
        EXPECT_TRUE(r.lastHasInk) << lineCount;
    }

    // Cancelled: nothing is printed.
    QFile::remove(pdf);
    ui.answerPrintDialog([](QPrinter&) { return false; });
    e.fileprint->click();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(ui.printerDialogs(), (QStringList{QStringLiteral("print"), QStringLiteral("print"),
                                                QStringLiteral("print")}));
    // The printer is shared beyond this test, so the file name and the format are put back.
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
}

TEST_F(EditorTest, PrinterSetUpButtonGoesThroughTheInteraction) {
    Ttextneu& e = opened();
    // Accepted once and cancelled once; either way one set-up dialog is asked for, from the button
    // and from the menu item alike.
    ui.answerPrinterSetup([](QPrinter&) { return true; });
    e.filesett->click();
    ui.answerPrinterSetup([](QPrinter&) { return false; });
    e.popupItem("Druckereinstellung1").trigger();
    EXPECT_EQ(ui.printerDialogs(), (QStringList{QStringLiteral("setup"), QStringLiteral("setup")}));
}

TEST_F(EditorTest, ChangesEnableTheControls) {
    createAll();
    Ttextneu& e = editor();
    EXPECT_FALSE(e.fileclear->isEnabled()); // before the first showing
    EXPECT_FALSE(e.fileprint->isEnabled());
    // The clipboard is shared by the whole process, so it is emptied before the showing decides
    // whether pasting is possible, and again at the end.
    QApplication::clipboard()->clear();
    e.show();
    for (QToolButton* b :
         {e.fileclear, e.fileopen, e.filesave, e.filecut, e.filecopy, e.fileprint}) {
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_FALSE(e.fileundo->isEnabled());
    EXPECT_FALSE(e.filepaste->isEnabled());

    QApplication::clipboard()->setText(QStringLiteral("WARTE 2"));
    // The clipboard alone is not relied on: the typed letter also changes the text, and after it
    // both undo and paste have to be enabled.
    QTest::keyClicks(e.textfeld, QStringLiteral("x"));
    EXPECT_TRUE(e.fileundo->isEnabled());
    EXPECT_TRUE(e.filepaste->isEnabled());
    e.fileundo->click();
    // Undo takes back the typed letter and stops at the header, which counts as the starting point
    // and not as an edit.
    EXPECT_EQ(e.scriptLines(), Lines{"SKRIPTFILE BILDAX 1.2d"});
    QApplication::clipboard()->clear();
}

TEST_F(EditorTest, PopupMenuItemsInOrder) {
    Ttextneu& e = opened();
    QStringList items;
    for (const QAction* a : e.PopupMenu1->actions()) {
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(items, (QStringList{"Text leeren", "-", "Text laden...", "Text speichern als...",
                                  "Text drucken...", "-", "Ausschneiden", "Kopieren", "Einfügen",
                                  "Rückgängig", "-", "Druckereinstellung...", "Zeichensatz...", "-",
                                  "Hilfe"}));
    QTest::keyClicks(e.textfeld, QStringLiteral("abc"));
    e.popupItem("Textleeren1").trigger();
    // Clearing leaves the header line, the same text a new showing starts with.
    EXPECT_EQ(e.scriptLines(), Lines{"SKRIPTFILE BILDAX 1.2d"});
    e.popupItem("Zeichensatz1").trigger(); // nothing happens
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(EditorTest, LineAndColumnBeforeTheKey) {
    Ttextneu& e = opened();
    e.setScriptLines({"SKRIPTFILE BILDAX 1.2d", "WARTE 12"});
    QTextCursor at(e.textfeld->document()->findBlockByNumber(1));
    // Three to the right of the line's start is offset 3 in "WARTE 12", long enough for the moves
    // that follow.
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    e.textfeld->setTextCursor(at);
    QTest::keyClick(e.textfeld, Qt::Key_Right);
    EXPECT_EQ(e.aktzeile->text(), QStringLiteral("Zeile 2"));
    // The panels count from 1 and show where the caret stood before the key took effect: offset 3
    // gives 4, though the caret is at offset 4 by now. The next key, Down, reports that one as 5.
    EXPECT_EQ(e.aktspalte->text(), QStringLiteral("Spalte 4"));
    QTest::keyClick(e.textfeld, Qt::Key_Down);
    EXPECT_EQ(e.aktspalte->text(), QStringLiteral("Spalte 5"));
}

TEST_F(EditorTest, KeyStatePanels) {
    // Set before the editor is shown, as the panels are already filled in at the showing.
    keystate::setLockKeyQuery([](keystate::LockKey key) {
        return std::optional<bool>(key == keystate::LockKey::NumLock);
    });
    Ttextneu& e = opened();
    EXPECT_EQ(e.num_lock->text(), QStringLiteral("NUM"));
    // The exact reverse of the first answer, so every one of the three lock panels has to change
    // with the next key.
    keystate::setLockKeyQuery([](keystate::LockKey key) {
        return std::optional<bool>(key != keystate::LockKey::NumLock);
    });
    // Pressed in the effect list, not in the text: keys refresh the panels from other controls
    // too.
    QTest::keyClick(e.effectbox, Qt::Key_Down);
    EXPECT_EQ(e.num_lock->text(), QString());
    EXPECT_EQ(e.caps_lock->text(), QStringLiteral("CAP"));
    EXPECT_EQ(e.rol_lock->text(), QStringLiteral("SCR"));
    // Insert is not part of the query's answers here; this panel follows the editor's own switch,
    // turned by each press of the key.
    EXPECT_EQ(e.insert_lock->text(), QString());
    QTest::keyClick(e.textfeld, Qt::Key_Insert);
    EXPECT_EQ(e.insert_lock->text(), QStringLiteral("EFG"));
    QTest::keyClick(e.textfeld, Qt::Key_Insert);
    EXPECT_EQ(e.insert_lock->text(), QString());

    keystate::setLockKeyQuery([](keystate::LockKey key) {
        // No value means that the state is unknown. The panel then goes empty, and Caps Lock did
        // show CAP before, so this is a real change.
        return key == keystate::LockKey::NumLock ? std::optional<bool>(true) : std::nullopt;
    });
    QTest::keyClick(e.textfeld, Qt::Key_A);
    EXPECT_EQ(e.num_lock->text(), QStringLiteral("NUM"));
    EXPECT_EQ(e.caps_lock->text(), QString());
}

// A key that the focused control leaves goes on to each of its parents in
// turn; the editor sees it at each of them, and takes it once.
TEST_F(EditorTest, OneInsertPressTogglesOnceWhateverHasTheFocus) {
    Ttextneu& e = opened();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e)); // the bars have laid out their controls
    struct Case {
        const char* what;
        QWidget* focus;
    };
    const Case cases[] = {
        {"the script text", e.textfeld},    {"the effect list", e.effectbox},
        {"the wait field", e.Warten},       {"a bar's button", e.SpeedButton1},
        {"a button of the row", e.BitBtn2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.focus->setFocus();
        // The wait field gives the focus to its edit inside.
        QWidget* focused = e.focusWidget();
        // The key is sent to the widget that really has the focus, so that it travels up through
        // the parents as a user's key would.
        ASSERT_TRUE(focused == c.focus || c.focus->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_Insert);
        // If the key were taken at two of the widgets it passes, it would switch on and off again
        // and the panel would be empty. The second press restores the state for the next case.
        EXPECT_EQ(e.insert_lock->text(), QStringLiteral("EFG"));
        QTest::keyClick(focused, Qt::Key_Insert);
        EXPECT_EQ(e.insert_lock->text(), QString());
    }
}

TEST_F(EditorTest, BarsDockAtTheTopInTheSettingsLookAndGapsFollowTheSide) {
    // The colour is a number with red in its lowest byte, so 255 becomes QColor(255, 0, 0) below.
    writeIni("[Dockbar]\nTyp=1\n[Farben]\nDockbar=255\n");
    Ttextneu& e = opened();
    for (dock::DockBar* bar : {e.textneudock, e.orderdock}) {
        EXPECT_EQ(e.barHost->toolBarArea(bar), Qt::TopToolBarArea);
        EXPECT_EQ(bar->backgroundStyle(), dock::Background::Solid);
        EXPECT_EQ(bar->backgroundColor(), QColor(255, 0, 0));
        // Round brackets on purpose: a count and a value, three gaps of 8 for the first bar and
        // two for the second. Braces would make a list of the two numbers.
        EXPECT_EQ(gaps(*bar), std::vector<int>(bar == e.textneudock ? 3 : 2, 8));
    }
    EXPECT_TRUE(e.barHost->toolBarBreak(e.orderdock)); // below the first
    // The positions are settled when the layout runs, so pending events are processed before they
    // are compared.
    QCoreApplication::processEvents();
    EXPECT_GT(e.orderdock->y(), e.textneudock->y());

    e.barHost->addToolBar(Qt::LeftToolBarArea, e.orderdock);
    // Docked at a side the gaps shrink from 8 to 3, and a floating bar gets 8 again.
    EXPECT_EQ(gaps(*e.orderdock), (std::vector<int>{3, 3}));
    e.orderdock->setFloating(true);
    EXPECT_EQ(gaps(*e.orderdock), (std::vector<int>{8, 8}));

    // The bar is left floating on purpose, with the left side as its last place, so the new
    // showing has both to undo.
    e.hide();
    e.show();
    EXPECT_FALSE(e.orderdock->isFloating());
    EXPECT_EQ(e.barHost->toolBarArea(e.orderdock), Qt::TopToolBarArea);
    EXPECT_EQ(gaps(*e.orderdock), (std::vector<int>{8, 8}));
}

TEST_F(EditorTest, TabTypedBetweenWordAndArgumentMakesALineTheRunnerIgnores) {
    Ttextneu& e = opened();
    e.textfeld->moveCursor(QTextCursor::End);
    QTest::keyClicks(e.textfeld, QStringLiteral("DOCKS"));
    QTest::keyClick(e.textfeld, Qt::Key_Tab);
    QTest::keyClicks(e.textfeld, QStringLiteral("AUS"));
    // The tab is kept as a character; it neither moves the focus nor turns into spaces.
    EXPECT_EQ(e.scriptLines().back(), "DOCKS\tAUS");
    ScriptRunner(slides()).run(e.scriptLines());
    // Read as DOCKS AUS, the line would have hidden the bars, and a script that runs to its end
    // leaves them hidden. Visible bars therefore mean that it was ignored.
    EXPECT_TRUE(docksShown());
}

} // namespace
} // namespace bildax::slideshow
