// A second program on the X display for the clipboard test: offers the
// given files on the clipboard, each under its MIME type
// (clipboard_offer TYPE FILE [TYPE FILE ...]), writes "bereit" once it owns
// the clipboard, and serves it until it is ended (at the latest after a
// minute).
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    auto* data = new QMimeData;
    for (int i = 1; i + 1 < argc; i += 2) {
        QFile file(QString::fromLocal8Bit(argv[i + 1]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i + 1]);
            return 1;
        }
        data->setData(QString::fromLatin1(argv[i]), file.readAll());
    }
    QGuiApplication::clipboard()->setMimeData(data);
    std::puts("bereit");
    std::fflush(stdout);
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
