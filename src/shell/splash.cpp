#include "shell/splash.h"

#include "platform/fximage/fx_image.h"
#include "platform/ui/placement.h"
#include "shell/segment_gauge.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace bildax::shell {

namespace {

constexpr int kWidth = 205;
constexpr int kHeight = 255;
constexpr int kGaugeHeight = 25;
constexpr int kGaugeSegments = 30;
constexpr int kSplashEffect = 35;

QImage splashPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(10, 30, 80));
    g.setColorAt(1, QColor(120, 170, 230));
    p.fillRect(picture.rect(), g);
    p.setPen(Qt::white);
    QFont big = p.font();
    big.setPixelSize(38);
    big.setBold(true);
    p.setFont(big);
    p.drawText(picture.rect().adjusted(0, 0, 0, -50), Qt::AlignCenter, QStringLiteral("BILDAX"));
    // The application's font: the main window's menus and labels need it
    // next, so the splash loads it for them.
    p.setFont(QApplication::font());
    p.drawText(picture.rect().adjusted(0, 40, 0, 0), Qt::AlignCenter,
               QStringLiteral("Version 1.2"));
    return picture;
}

} // namespace

TIntro::TIntro(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      splashpanel(new QFrame(this)), Image1(new fx::FxImage(splashpanel)),
      splashgauge(new SegmentGauge(kGaugeSegments, splashpanel)) {
    setObjectName(QStringLiteral("Intro"));
    setFixedSize(kWidth, kHeight);
    splashpanel->setObjectName(QStringLiteral("splashpanel"));
    splashpanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    splashpanel->setLineWidth(2);
    splashpanel->setGeometry(rect());
    Image1->setObjectName(QStringLiteral("Image1"));
    splashgauge->setObjectName(QStringLiteral("splashgauge"));
    splashgauge->setFixedHeight(kGaugeHeight);

    auto* layout = new QVBoxLayout(splashpanel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    // Stretch 1 gives the picture all the height that the fixed-height gauge leaves.
    layout->addWidget(Image1, 1);
    layout->addWidget(splashgauge);
    // Lays the children out now. The window is not shown yet, so otherwise Image1 would still have
    // its default size when the picture is painted for it below.
    layout->activate();

    Image1->setEffect(kSplashEffect);
    Image1->setPicture(splashPicture(Image1->size()));

    ui::centreOnScreen(*this);
}

void TIntro::present() {
    show();
    raise();
    // show only queues a paint event; this paints without waiting for it.
    repaint();
}

void TIntro::setProgress(int percent) {
    splashgauge->setValue(percent);
    // Only the gauge: the steps follow each other within milliseconds, and a
    // frame of the picture's transition each time would cost more than they.
    splashgauge->repaint();
}

} // namespace bildax::shell
