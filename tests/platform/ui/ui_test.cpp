/*
 * Checks small widget helpers (file filters, hints, the screen cursor, window placement) and the
 * interaction layer that dialogs, boxes and printing go through. Tests with a
 * test::ScriptedInteraction first queue answers or scripts on it, then call interaction(), which
 * answers from that queue, and last read back what was recorded. The test of the real boxes uses a
 * QtInteraction instead and clicks from a timer that fires in the box's own event loop. Cursor
 * shape and printer belong to the whole program, so the tests that change them put them back
 * before they end.
 */
#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "platform/ui/placement.h"
#include "platform/ui/qt_interaction.h"
#include "platform/ui/screen_cursor.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace bildax::ui {
namespace {

// Label and pattern alternate between bars. Semicolons in a pattern become single blanks, so
// "*.JPG; *.GIF;" gives "*.JPG *.GIF": neither the blank after a semicolon nor a closing semicolon
// or bar adds an empty entry. A label without a pattern yields no filter.
TEST(FileFilter, PairsBecomeQtFilters) {
    struct Case {
        const char* pairs;
        const char* expected;
    };
    const Case cases[] = {
        {"Bilder|*.jpg;*.bmp|Alle|*.*|", "Bilder (*.jpg *.bmp);;Alle (*.*)"},
        {"Skripte|*.sct", "Skripte (*.sct)"},
        {"Dateien|*.JPG; *.GIF;|UUEncoded|*.uue|", "Dateien (*.JPG *.GIF);;UUEncoded (*.uue)"},
        {"", ""},
        {"ohne Muster", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qtFileFilter(QString::fromUtf8(c.pairs)).toStdString(), c.expected) << c.pairs;
    }
}

// The bar divides the hint. Without one, the whole text serves as both tooltip and status text;
// with nothing before it, the short part is empty and does not fall back to the long one.
TEST(Hints, ShortPartIsTooltipLongPartIsStatusText) {
    QWidget w;
    setHint(w, QStringLiteral("Passwort eingeben|Bitte das Passwort eingeben"));
    EXPECT_EQ(w.toolTip(), QStringLiteral("Passwort eingeben"));
    EXPECT_EQ(w.statusTip(), QStringLiteral("Bitte das Passwort eingeben"));
    setHint(w, QStringLiteral("Hilfe"));
    EXPECT_EQ(w.toolTip(), QStringLiteral("Hilfe"));
    EXPECT_EQ(w.statusTip(), QStringLiteral("Hilfe"));
    EXPECT_EQ(splitHint(QStringLiteral("|lang")).shortPart, QString());
}

TEST(ScreenCursor, IsOneValueNotAStack) {
    setScreenCursor(Qt::WaitCursor);
    // Qt's own override cursors form a stack, where two sets need two restores. Here the second
    // set replaces the first, so a single arrow below ends the waiting.
    setScreenCursor(Qt::WaitCursor);
    EXPECT_EQ(screenCursor(), Qt::WaitCursor);
    setScreenCursor(Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(screenCursor(), Qt::ArrowCursor);
}

TEST(ScreenCursor, AShapeSetWhileNoWindowIsOnScreenWaitsForTheFirstOne) {
    setScreenCursor(Qt::WaitCursor);
    EXPECT_EQ(screenCursor(), Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // not even loaded yet
    {
        QWidget window;
        window.show();
        // The pending shape is loaded only when a window comes on screen, so the test has to let
        // the show events run before it looks at Qt's override cursor.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // With a window on screen, a shape applies at once.
        setScreenCursor(Qt::BusyCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        setScreenCursor(Qt::ArrowCursor);
        // The arrow is stored as the absence of an override, not as an override with an arrow
        // shape, so widgets with cursors of their own show them again.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // The arrow back before any window came: nothing is put on the next one.
    setScreenCursor(Qt::WaitCursor);
    // Has to cancel the waiting shape as well as the current one, or the window shown below would
    // come up with the wait cursor.
    setScreenCursor(Qt::ArrowCursor);
    EXPECT_EQ(screenCursor(), Qt::ArrowCursor);
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Placement, CentresTheWindowOnItsScreen) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // An even size, an odd one, and one 40 pixels larger than the free area each way.
    // QRect::center() rounds down: with a free area 800 wide starting at 0 the centre is 399, so a
    // 300 wide window starts at 250 and a 201 wide one at 299. The oversized one starts at -20; it
    // is not pushed back to the edge.
    for (const QSize size : {QSize(300, 200), QSize(201, 99), free.size() + QSize(40, 40)}) {
        QWidget window;
        window.resize(size);
        // Starts from a corner, so that the centre found below comes from centreOnScreen and not
        // from where the window system put the window.
        window.move(free.topLeft());
        centreOnScreen(window);
        EXPECT_EQ(window.frameGeometry().center(), free.center()) << size.width();
        // Showing can add a frame around the window, which frameGeometry() includes. Centring
        // again must therefore still hit the same point.
        window.show();
        centreOnScreen(window); // again once shown, as the dialogs do
        EXPECT_EQ(window.frameGeometry().center(), free.center()) << size.width();
    }
}

// A dialog with a field that is filled when shown and an OK button.
class ProbeDialog : public QDialog {
    Q_OBJECT
public:
    ProbeDialog() {
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(field);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    QLineEdit* field;
    QPushButton* ok;
    // Counts close events, so a test can tell that a dialog was shut as if by its close box and
    // how often.
    int closes = 0;

protected:
    void showEvent(QShowEvent* e) override {
        // Runs on showing, not in the constructor. A script that reads this text therefore proves
        // that the dialog was really shown before the script ran.
        field->setText(QStringLiteral("gezeigt"));
        QDialog::showEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        ++closes;
        QDialog::closeEvent(e);
    }
};

TEST(ScriptedInteraction, RunsTheDialogScriptOnTheShownDialog) {
    test::ScriptedInteraction ui;
    ProbeDialog dialog;
    QString seen;
    ui.onDialog(QStringLiteral("ProbeDialog"), [&](QDialog& d) {
        // The cast is unchecked and relies on the script being registered under the name of this
        // dialog class.
        auto& probe = static_cast<ProbeDialog&>(d);
        EXPECT_TRUE(probe.isVisible());
        seen = probe.field->text();
        probe.field->setText(QStringLiteral("getippt"));
        // Goes through the connection made in the constructor to accept(), which is why exec()
        // returns Accepted and the dialog is hidden afterwards.
        probe.ok->click();
    });
    EXPECT_EQ(interaction().exec(dialog), QDialog::Accepted);
    EXPECT_EQ(seen, QStringLiteral("gezeigt"));
    EXPECT_EQ(dialog.field->text(), QStringLiteral("getippt"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ui.dialogsShown(), QStringList{QStringLiteral("ProbeDialog")});
}

TEST(ScriptedInteraction, DialogLeftOpenCountsAsClosedWithTheCloseBox) {
    test::ScriptedInteraction ui;
    ProbeDialog dialog;
    // The script does nothing, so the dialog is still open when it returns. It is then closed with
    // a real close event, which QDialog turns into a rejection; closes must be exactly 1.
    ui.onDialog(QStringLiteral("ProbeDialog"), [](QDialog&) {});
    EXPECT_EQ(interaction().exec(dialog), QDialog::Rejected);
    EXPECT_EQ(dialog.closes, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ScriptedInteraction, AnswersInOrderAndRecords) {
    test::ScriptedInteraction ui;
    // Answers are used up first in, first out: Nein goes to the first question and Ja to the
    // second, whatever their texts say.
    ui.answerQuestion(Answer::Nein);
    ui.answerQuestion(Answer::Ja);
    ui.answerFile(QStringLiteral("/tmp/a.jpg"));
    EXPECT_EQ(interaction().question(nullptr, QStringLiteral("Löschen?")), Answer::Nein);
    EXPECT_EQ(interaction().question(nullptr, QStringLiteral("Wirklich?")), Answer::Ja);
    EXPECT_EQ(
        interaction().openFileName(nullptr, {QStringLiteral("Öffnen"), {}, {}, {}, {}, false}),
        QStringLiteral("/tmp/a.jpg"));
    interaction().message(nullptr, QStringLiteral("Hallo"));
    interaction().beep();
    interaction().help(nullptr, QString::fromLatin1(kHelpFile), HelpCommand::Context, 70);
    EXPECT_EQ(ui.questions().size(), 2);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Hallo")});
    EXPECT_EQ(ui.beeps(), 1);
    ASSERT_EQ(ui.helpRequests().size(), 1u);
    EXPECT_EQ(ui.helpRequests()[0].context, 70);
    EXPECT_EQ(ui.fileRequests().at(0).title, QStringLiteral("Öffnen"));
}

TEST(ScriptedInteraction, RecordsTheIconOfEachBox) {
    test::ScriptedInteraction ui;
    ui.answerQuestion(Answer::Ja);
    ui.answerQuestion(Answer::Ja);
    interaction().message(nullptr, QStringLiteral("a"));
    interaction().message(nullptr, QStringLiteral("b"), Icon::Error);
    interaction().question(nullptr, QStringLiteral("c"));
    interaction().question(nullptr, QStringLiteral("d"), QuestionButtons::JaNein,
                           Icon::Information);
    // Messages and questions are recorded in separate lists. A call that names no icon is recorded
    // with its default: None for a message, Question for a question.
    EXPECT_EQ(ui.messageIcons(), (std::vector<Icon>{Icon::None, Icon::Error}));
    EXPECT_EQ(ui.questionIcons(), (std::vector<Icon>{Icon::Question, Icon::Information}));
}

// Nested mode: what is posted while a box is shown runs inside the box's own
// loop, and the box stays until answered.
TEST(ScriptedInteraction, NestedModeDispatchesEventsInsideTheShownBox) {
    test::ScriptedInteraction ui;
    ui.runNestedLoops();
    QStringList seen;
    int inner = 0;
    // Called once for each box as it appears. The outer call only posts a timer and returns, so
    // the outer box's loop starts and runs the timer; the inner call answers its own box straight
    // away.
    ui.whileShown([&](const QString& shown) {
        seen << shown;
        if (shown == QStringLiteral("message: außen")) {
            // Arrives while the outer box is shown and opens a second one.
            QTimer::singleShot(0, [&] {
                ++inner;
                interaction().message(nullptr, QStringLiteral("innen"));
                // Reached only after the inner message() has returned, so this answers the outer
                // box. Without it the outer loop would go on waiting.
                ui.answerShown();
            });
        } else {
            // Outermost box first. Both are listed because the outer one is still waiting while
            // the inner one is shown.
            EXPECT_EQ(ui.shownNow(), (QStringList{QStringLiteral("message: außen"),
                                                  QStringLiteral("message: innen")}));
            ui.answerShown();
        }
    });
    interaction().message(nullptr, QStringLiteral("außen"));
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("message: außen"), QStringLiteral("message: innen")}));
    EXPECT_EQ(ui.mostShownAtOnce(), 2);
    EXPECT_TRUE(ui.shownNow().isEmpty());
}

TEST(ScriptedInteraction, NestedModeGivesTheScriptedAnswerAndEndsADialogItsScriptLeftOpen) {
    test::ScriptedInteraction ui;
    ui.runNestedLoops();
    ui.answerQuestion(Answer::Nein);
    // The queued Nein alone does not end the box in nested mode; answerShown() does, and the
    // queued answer is then what question() returns. The hook stays in place for the dialog below,
    // whose empty script leaves it open too.
    ui.whileShown([&](const QString&) { QTimer::singleShot(0, [&] { ui.answerShown(); }); });
    EXPECT_EQ(interaction().question(nullptr, QStringLiteral("Frage")), Answer::Nein);

    ProbeDialog dialog;
    ui.onDialog(QStringLiteral("ProbeDialog"), [](QDialog&) {});
    EXPECT_EQ(interaction().exec(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());

    // A dialog that closes itself inside its loop ends the loop too.
    ui.whileShown([&](const QString&) { QTimer::singleShot(0, [&] { dialog.ok->click(); }); });
    // The hook set just above replaces the answering one, so only the OK click can end this loop.
    // Accepted shows that the dialog's own result is passed on.
    EXPECT_EQ(interaction().exec(dialog), QDialog::Accepted);
}

// The real boxes, answered by a click from inside their own event loop.
TEST(QtInteraction, BoxesHaveGermanButtons) {
    QtInteraction real;
    // Calls go through the base class because default arguments come from the static type: the
    // icons left out below are those declared by Interaction.
    Interaction& qt = real;
    QStringList texts;
    // Posted before the call, since message() blocks until the box is answered. The timer first
    // fires inside the box's loop, when the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) {
            // Texts are copied before the click, because the click ends the box and its buttons
            // cannot be relied on afterwards.
            texts << b->text();
        }
        box->buttons().constFirst()->click();
    });
    qt.message(nullptr, QStringLiteral("Fehler"));
    EXPECT_EQ(texts, QStringList{QStringLiteral("OK")});

    // Starts with a value other than the expected one, so the check fails if the timer never
    // reached the box.
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownIcon = box->icon();
        box->buttons().constFirst()->click();
    });
    qt.message(nullptr, QStringLiteral("Fehler"), Icon::Warning);
    EXPECT_EQ(shownIcon, QMessageBox::Warning);

    QStringList questionTexts;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* nein = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            questionTexts << b->text();
            // The button is found by its label, as the order of buttons in a box depends on the
            // platform's style.
            if (b->text() == QStringLiteral("Nein")) {
                nein = b;
            }
        }
        ASSERT_NE(nein, nullptr);
        nein->click();
    });
    EXPECT_EQ(qt.question(nullptr, QStringLiteral("Frage"), QuestionButtons::JaNeinAbbrechen),
              Answer::Nein);
    // Sorted for the same reason: the check is on which labels exist, not on their order.
    questionTexts.sort();
    EXPECT_EQ(questionTexts, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Ja"),
                                          QStringLiteral("Nein")}));
}

} // namespace
} // namespace bildax::ui

#include "ui_test.moc"

namespace bildax::ui {
namespace {

TEST(Printing, PrinterDialogsAreAnsweredThroughTheInteraction) {
    test::ScriptedInteraction ui;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("seite.pdf"));
    // The callback stands in for the user: it changes the printer it is given, and its result is
    // what printerSetup() returns. Likewise, false from the print dialog's callback means
    // cancelled.
    ui.answerPrinterSetup([&](QPrinter& printer) {
        printer.setOutputFileName(pdf);
        return true;
    });
    ui.answerPrintDialog([](QPrinter&) { return false; });
    QPrinter& printer = currentPrinter();
    EXPECT_EQ(&printer, &currentPrinter()); // one printer for the program
    EXPECT_TRUE(interaction().printerSetup(nullptr, printer));
    EXPECT_FALSE(interaction().printDialog(nullptr, printer));
    EXPECT_EQ(ui.printerDialogs(), (QStringList{QStringLiteral("setup"), QStringLiteral("print")}));
    // What the set-up chose is the next print's printer.
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    painter.drawText(100, 100, QStringLiteral("Seite"));
    // Finishes the document. Only then is the PDF completely written and its size worth checking.
    painter.end();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The printer outlives this test but the temporary folder does not. An empty name ends output
    // to a file, so later prints do not aim at a path that is gone.
    printer.setOutputFileName(QString());
}

} // namespace
} // namespace bildax::ui
