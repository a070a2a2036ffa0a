// Printing the shown picture: where it goes on the page and at what size,
// checked on PDF output rendered back with pdftoppm at the printer's own
// resolution (one device pixel = one rendered pixel); the printer set-up;
// the PDF file asked for where no printer is installed or a print would
// replace it; the failure told after the lock has gone.
#include "shell/printing/print_commands.h"
#include "shell/printing/print_layout.h"
#include "shell/shell_fixture.h"

#include "common/settings_keys.h"
#include "platform/fximage/fx_image.h"
#include "platform/ui/screen_cursor.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRect>

namespace bildax::shell {
namespace {

TEST(PrintLayout, PlacementAndStretchingRules) {
    struct Case {
        const char* what;
        int dispW, dispH, pageW, pageH, dibW, dibH;
        bool seitengroesse;
        PrintLayout expected;
    };
    const Case cases[] = {
        {"fits: unscaled, the display copy's size",
         100,
         50,
         500,
         800,
         200,
         100,
         false,
         {false, 100, 50}},
        {"the setting stretches a small one to the width",
         100,
         50,
         500,
         800,
         200,
         100,
         true,
         {true, 500, 250}},
        {"too wide: stretched to the width", 800, 100, 500, 800, 800, 100, false, {true, 500, 62}},
        {"too high only: stretched too, and runs off the page",
         100,
         1000,
         500,
         800,
         100,
         1000,
         false,
         {true, 500, 5000}},
        {"the size test takes the picture, not the display copy",
         300,
         30,
         500,
         800,
         600,
         60,
         false,
         {true, 500, 50}},
        {"a wide display copy of a small picture prints unscaled",
         900,
         90,
         500,
         800,
         450,
         45,
         false,
         {false, 900, 90}},
        {"the height is truncated", 3, 2, 500, 800, 3, 2, true, {true, 500, 333}},
        {"an empty display copy gives nothing to stretch",
         0,
         0,
         500,
         800,
         1,
         1,
         true,
         {true, 0, 0}},
    };
    for (const Case& c : cases) {
        const PrintLayout got =
            printLayout(c.dispW, c.dispH, c.pageW, c.pageH, c.dibW, c.dibH, c.seitengroesse);
        EXPECT_EQ(got.stretch, c.expected.stretch) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
    }
}

// The printable area is A4 (595 x 842 points) at 72 dpi less margins of 36
// points: 523 x 770 device pixels, its corner at (36, 36) on the page.
constexpr int kMargin = 36;
constexpr int kPrintableWidth = 595 - 2 * kMargin;
constexpr int kScale = 4;

void pdfPrinter(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(72);
    printer.setFullPage(false);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
}

class PrintTest : public ShellTest {
protected:
    QString pdf() const { return dir.filePath(QStringLiteral("druck.pdf")); }

    void SetUp() override {
        createShown();
        form->attach<PrintCommands>();
        pdfPrinter(ui::currentPrinter(), pdf());
    }
    void TearDown() override {
        // The next test starts from a printer that has nowhere to print to.
        QPrinter& printer = ui::currentPrinter();
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::PdfFormat);
        ShellTest::TearDown();
    }

    void show(int w, int h, int zoomItem) {
        form->anzeige->setCurrentIndex(zoomItem);
        showPicture(*form, testDib(w, h));
    }
    void print() { form->action("Drucken1").trigger(); }

    // The printed page as pdftoppm draws it, kScale rendered pixels to a
    // device pixel.
    QImage rendered() const {
        const QString base = dir.filePath(QStringLiteral("seite"));
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QString::number(72 * kScale), QStringLiteral("-png"),
                        QStringLiteral("-singlefile"), pdf(), base});
        EXPECT_TRUE(pdftoppm.waitForFinished(60000)) << "pdftoppm did not run";
        EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
        QImage page(base + QStringLiteral(".png"));
        EXPECT_FALSE(page.isNull());
        return page;
    }
    // Where the page is not white, in device pixels. The renderer may cover
    // one more pixel at an image's edge; at kScale that is a quarter of a
    // device pixel, which the rounding drops.
    static QRect inked(const QImage& page) {
        QRect box;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y);
                if (qRed(c) < 245 || qGreen(c) < 245 || qBlue(c) < 245) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        const auto device = [](int rendered) { return qRound(rendered / double(kScale)); };
        return QRect(QPoint(device(box.left()), device(box.top())),
                     QPoint(device(box.right() + 1) - 1, device(box.bottom() + 1) - 1));
    }
};

TEST_F(PrintTest, APictureThatFitsPrintsAsItsDisplayCopyAtTheTopLeft) {
    show(200, 100, Zoom50);
    ui.refuseAll();
    print();
    const QImage page = rendered();
    EXPECT_EQ(page.size(), QSize(595, 842) * kScale);
    EXPECT_EQ(inked(page), QRect(kMargin, kMargin, 100, 50));
    // Its colours come through: the top-left quarter is yellow.
    const QRgb yellow = page.pixel((kMargin + 10) * kScale, (kMargin + 10) * kScale);
    EXPECT_NEAR(qRed(yellow), 255, 8);
    EXPECT_NEAR(qGreen(yellow), 255, 8);
    EXPECT_NEAR(qBlue(yellow), 128, 8);
    EXPECT_TRUE(form->button("OpenBtn").isEnabled()); // the lock is released
}

TEST_F(PrintTest, ATooWidePictureIsStretchedToThePrintableWidth) {
    show(800, 100, Zoom100);
    print();
    const QRect box = inked(rendered());
    EXPECT_EQ(box.topLeft(), QPoint(kMargin, kMargin));
    EXPECT_NEAR(box.width(), kPrintableWidth, 1);
    EXPECT_NEAR(box.height(), kPrintableWidth * 100 / 800, 1);
}

TEST_F(PrintTest, ATooHighPictureIsStretchedToTheWidthAndRunsOffThePage) {
    show(100, 1000, Zoom100);
    print();
    const QRect box = inked(rendered());
    EXPECT_EQ(box.topLeft(), QPoint(kMargin, kMargin));
    EXPECT_NEAR(box.width(), kPrintableWidth, 1);
    EXPECT_EQ(box.bottom(), 841); // to the bottom of the page
}

TEST_F(PrintTest, TheSettingEnlargesASmallPictureToTheFullWidth) {
    settings::write(*ini, settings::kDruckSeitengroesse, true);
    show(100, 50, Zoom100);
    print();
    const QRect box = inked(rendered());
    EXPECT_EQ(box.topLeft(), QPoint(kMargin, kMargin));
    EXPECT_NEAR(box.width(), kPrintableWidth, 1);
    EXPECT_NEAR(box.height(), kPrintableWidth / 2, 1);
}

TEST_F(PrintTest, WithoutAPictureNothingIsPrinted) {
    print();
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(PrintTest, WithoutAPrinterAPdfFileIsAskedForAndNeverReplacedWithoutAsking) {
    QPrinter& printer = ui::currentPrinter();
    printer.setOutputFileName(QString()); // nowhere to print to
    show(40, 20, Zoom100);
    const QString chosen = dir.filePath(QStringLiteral("gewaehlt.pdf"));
    ui.answerFile(chosen);
    print();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_TRUE(ui.fileRequests()[0].askOverwrite);
    ASSERT_TRUE(QFile::exists(chosen));
    QFile first(chosen);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray printedFirst = first.readAll();
    first.close();

    // The next print would replace that file: the file is asked for again,
    // the last one offered; cancelling leaves the file as it was.
    ui.answerFile(QString());
    print();
    ASSERT_EQ(ui.fileRequests().size(), 2u);
    EXPECT_EQ(ui.fileRequests()[1].folder, dir.path());
    EXPECT_EQ(ui.fileRequests()[1].fileName, QStringLiteral("gewaehlt.pdf"));
    EXPECT_TRUE(ui.fileRequests()[1].askOverwrite);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), printedFirst);
    first.close();

    // Another name: printed there, the first file untouched.
    const QString other = dir.filePath(QStringLiteral("zweiter.pdf"));
    ui.answerFile(other);
    print();
    EXPECT_EQ(ui.fileRequests().size(), 3u);
    EXPECT_TRUE(QFile::exists(other));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), printedFirst);
    first.close();

    // A file that went is written again without a question.
    QFile::remove(other);
    print();
    EXPECT_EQ(ui.fileRequests().size(), 3u);
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(PrintTest, CancellingTheFileChoicePrintsNothingAndUnlocks) {
    ui::currentPrinter().setOutputFileName(QString());
    show(40, 20, Zoom100);
    ui.answerFile(QString());
    print();
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(form->button("OpenBtn").isEnabled());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(PrintTest, APrinterThatCannotPrintIsReportedOnceTheWindowIsUnlocked) {
    ui::currentPrinter().setOutputFileName(dir.filePath(QStringLiteral("fehlt/druck.pdf")));
    show(40, 20, Zoom100);
    ui.runNestedLoops();
    bool lockedWhileShown = true;
    Qt::CursorShape cursorWhileShown = Qt::WaitCursor;
    ui.whileShown([&](const QString& shown) {
        EXPECT_EQ(shown, QStringLiteral("message: Der Drucker konnte nicht drucken."));
        lockedWhileShown = form->locked();
        cursorWhileShown = ui::screenCursor();
        ui.answerShown();
    });
    print();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Der Drucker konnte nicht drucken.")});
    EXPECT_FALSE(lockedWhileShown);
    EXPECT_NE(cursorWhileShown, Qt::WaitCursor);
    EXPECT_TRUE(form->button("OpenBtn").isEnabled());
}

TEST_F(PrintTest, APrintIsRefusedWhileOtherWorkOnThePictureRuns) {
    show(40, 20, Zoom100);
    {
        const PictureWork::Scope other(form->work());
        print();
    }
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(ui.fileRequests().empty());
}

TEST_F(PrintTest, ThePrinterSetUpChoosesThePrinterOfTheNextPrint) {
    const QString other = dir.filePath(QStringLiteral("anderer.pdf"));
    ui.answerPrinterSetup([&](QPrinter& printer) {
        EXPECT_EQ(&printer, &ui::currentPrinter());
        printer.setOutputFileName(other);
        return true;
    });
    form->action("Druckereinstellung1").trigger();
    EXPECT_EQ(ui.printerDialogs(), QStringList{QStringLiteral("setup")});
    show(40, 20, Zoom100);
    print();
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_FALSE(QFile::exists(pdf()));
    // No dialog came with the print.
    EXPECT_EQ(ui.printerDialogs(), QStringList{QStringLiteral("setup")});
    EXPECT_TRUE(ui.fileRequests().empty());
    // The next one would replace that file, and asks.
    ui.answerFile(QString());
    print();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].fileName, QStringLiteral("anderer.pdf"));
}

} // namespace
} // namespace bildax::shell
