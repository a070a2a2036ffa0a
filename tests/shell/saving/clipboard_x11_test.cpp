// The clipboard between processes on an X display (run under Xvfb): what
// this program copies another program reads back pixel for pixel, and of
// what another program offers the paste takes the BMP first.
#include "platform/dib/dib.h"
#include "platform/dibqt/dib_qt.h"
#include "shell/saving/clipboard_dib.h"

#include <QBuffer>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace bildax::shell {
namespace {

// Exchanges pictures with other programs over a real X clipboard, in both directions. X keeps no
// copy of the data: the owning process answers each request itself, so whenever this process owns
// the clipboard it must run its event loop while the other program reads. Copying is checked by
// running xclip under such a loop and comparing its output. For pasting, a child process owns the
// clipboard for as long as its Offer object lives, and the test waits until the new offer is
// visible here before it reads. The limit below bounds these waits, in milliseconds.
constexpr int kTimeoutMs = 20000;

// Handle 0 gives a null image, so a failed paste shows up as a failed comparison.
QImage pixelsOf(mem::Handle h) {
    return h == 0 ? QImage() : dib::dibToImage(h).convertToFormat(QImage::Format_RGB32);
}

// Colours follow from the position, so flipped rows, a shift or swapped channels change the
// result. With seed 0 the pixel at (2, 1) is red 74, green 53, blue 2; seed 3 makes it 77, 53, 5.
QImage distinctPicture(int w, int h, int seed) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, qRgb((x * 37 + seed) % 256, (y * 53) % 256, (x * y + seed) % 256));
        }
    }
    return image;
}

// Lets this process serve the clipboard for a moment.
void serveFor(int milliseconds) {
    // A plain sleep would leave requests from other programs unanswered.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs a program to its end while this process keeps serving the clipboard;
// its standard output, or nullopt when it failed or did not end in time.
std::optional<QByteArray> runServing(const QString& program, const QStringList& arguments) {
    QProcess process;
    QEventLoop loop;
    // Connected before the start so that an early end or error is not missed.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    // Had the start already failed, no further signal would end the loop and it would run until
    // the timer.
    if (process.state() != QProcess::NotRunning) {
        loop.exec();
    }
    // Still running means the timer ended the loop. The process is killed and waited for, so none
    // is left behind.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// Arguments that make xclip print the clipboard in one format. The special target TARGETS prints
// the list of formats on offer instead.
QStringList xclipOut(const char* target) {
    return {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
            QString::fromLatin1(target), QStringLiteral("-o")};
}

// Polls until the clipboard, owned by another program, offers `format`
// (and, with `without`, no longer offers that one).
bool waitForOffer(const QString& format, const QString& without = {}) {
    for (int waited = 0; waited < kTimeoutMs; waited += 20) {
        // Asked for anew in each round, since the object may be replaced when the clipboard
        // changes owner.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // With `without`, an older offer that also contains `format` is not mistaken for the new
        // one.
        if (data != nullptr && data->formats().contains(format) &&
            (without.isEmpty() || !data->formats().contains(without))) {
            return true;
        }
        serveFor(20);
    }
    return false;
}

// A program that offers files on the clipboard until it is ended.
class Offer {
public:
    Offer(const QString& program, const QStringList& arguments) {
        // Has to be set before the start. Errors of the child go straight to the test's own error
        // output and stay out of what said() reads.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, arguments);
    }
    ~Offer() {
        // The program would go on serving the clipboard, so it is ended by force and then waited
        // for.
        process_.kill();
        process_.waitForFinished();
    }
    bool started() { return process_.waitForStarted(kTimeoutMs); }
    // Waits for a line on its output that begins with `text`.
    bool said(const QByteArray& text) {
        for (int waited = 0; waited < kTimeoutMs; waited += 20) {
            // Reading comes before the check for the end of the process, so a line written just
            // before it ended is still found. Lines that begin differently are dropped, one per
            // round.
            if (process_.canReadLine() && process_.readLine().startsWith(text)) {
                return true;
            }
            if (process_.state() == QProcess::NotRunning) {
                return false;
            }
            process_.waitForReadyRead(20);
        }
        return false;
    }

private:
    QProcess process_;
};

// Skips its tests unless Qt runs on the xcb platform, because other platforms such as offscreen do
// not share a clipboard through X. Files for the child processes go into a temporary directory
// that lives as long as the test.
class X11ClipboardTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        }
    }
    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. The file is closed on leaving, before the path reaches
        // another program.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray bmpOf(const QImage& image) {
    const mem::Handle h = dib::dibFromImage(image);
    const QByteArray file = bmpDatei(h);
    mem::GlobalFree(h);
    return file;
}

TEST_F(X11ClipboardTest, CopyIsReadBackByAnotherProcessPixelForPixel) {
    const QImage colour = distinctPicture(37, 23, 0);
    // Once in full colour and once with a colour table, as the two are laid out differently in a
    // DIB.
    for (const QImage& picture : {colour, colour.convertToFormat(QImage::Format_Indexed8)}) {
        const mem::Handle h = dib::dibFromImage(picture);
        ASSERT_TRUE(DibToClipboard(h));

        // Waiting for xclip without an event loop would block both sides: xclip waits for data
        // that only this process can deliver.
        const auto targets = runServing(QStringLiteral("xclip"), xclipOut("TARGETS"));
        ASSERT_TRUE(targets.has_value());
        EXPECT_TRUE(targets->contains("image/bmp")) << targets->toStdString();
        EXPECT_TRUE(targets->contains("image/png")) << targets->toStdString();

        const auto bmp = runServing(QStringLiteral("xclip"), xclipOut("image/bmp"));
        ASSERT_TRUE(bmp.has_value());
        EXPECT_EQ(*bmp, bmpDatei(h));
        const mem::Handle back = dibAusBmp(*bmp);
        EXPECT_EQ(pixelsOf(back), pixelsOf(h));
        mem::GlobalFree(back);

        const auto png = runServing(QStringLiteral("xclip"), xclipOut("image/png"));
        ASSERT_TRUE(png.has_value());
        // The PNG may decode to another format than the source, so both sides are compared as
        // RGB32.
        EXPECT_EQ(QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32), pixelsOf(h));
        mem::GlobalFree(h);
    }
}

TEST_F(X11ClipboardTest, PasteOfAnotherProcessPrefersTheBmp) {
    const QImage bmpPicture = distinctPicture(19, 11, 3);
    const QImage pngPicture = distinctPicture(8, 8, 99);
    // The PNG is named first, so the BMP cannot win merely by its place in the list.
    Offer offer(QStringLiteral(CLIPBOARD_OFFER),
                {QStringLiteral("image/png"), write("b.png", pngOf(pngPicture)),
                 QStringLiteral("image/bmp"), write("a.bmp", bmpOf(bmpPicture))});
    ASSERT_TRUE(offer.started());
    // The child prints this after it has set its data, but the news still has to reach this
    // process, hence the second wait.
    ASSERT_TRUE(offer.said("bereit"));
    ASSERT_TRUE(waitForOffer(QStringLiteral("image/bmp")));
    const mem::Handle h = DibFromClipboard();
    EXPECT_EQ(pixelsOf(h), bmpPicture);
    mem::GlobalFree(h);
}

TEST_F(X11ClipboardTest, PasteTakesAPngThatAnotherProcessOffers) {
    const QImage picture = distinctPicture(15, 9, 7);
    // With -quiet xclip stays in the foreground. Otherwise it would go on in a background process
    // that the destructor's kill does not reach.
    Offer offer(QStringLiteral("xclip"),
                {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                 QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("image/png"),
                 QStringLiteral("-i"), write("c.png", pngOf(picture))});
    ASSERT_TRUE(offer.started());
    // An offer left by an earlier test may hold a PNG as well as a BMP, so the BMP must be gone
    // before xclip's own offer is certain to be the one read.
    ASSERT_TRUE(waitForOffer(QStringLiteral("image/png"), QStringLiteral("image/bmp")));
    const mem::Handle h = DibFromClipboard();
    EXPECT_EQ(pixelsOf(h), picture);
    mem::GlobalFree(h);
}

} // namespace
} // namespace bildax::shell
