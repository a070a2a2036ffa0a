// view_qlabel: the floor of a Qt viewer for the showing benchmark
// (bench/view.sh): Qt's start, the display, the picture named on the command
// line decoded by Qt's own reader, and one window with a QLabel showing it.
#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label;
    label.setPixmap(QPixmap(QApplication::arguments().value(1)));
    label.show();
    return QApplication::exec();
}
