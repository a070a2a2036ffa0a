// One frame of every transition effect, half-way, on a 1365 x 1024 picture
// (30 frames a second leave 33 ms each). The peer is what Qt itself does for
// the simplest effect: draw the old picture, then the new one through a clip.
#include "platform/fximage/effects.h"

#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QImage picture(int tag) {
    QImage image(1365, 1024, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = qRgb(x & 255, y & 255, tag);
        }
    }
    return image;
}

const QImage& oldPicture() {
    static const QImage image = picture(0x10);
    return image;
}
const QImage& newPicture() {
    static const QImage image = picture(0xE0);
    return image;
}

void EffectFrame(benchmark::State& state) {
    const int effect = static_cast<int>(state.range(0));
    state.SetLabel(bildax::fx::effectName(effect).toStdString());
    for (auto _ : state) {
        benchmark::DoNotOptimize(bildax::fx::effectFrame(effect, oldPicture(), newPicture(), 0.5));
    }
}
BENCHMARK(EffectFrame)->DenseRange(1, bildax::fx::kEffectCount - 1)->Unit(benchmark::kMillisecond);

void QPainterClippedWipe(benchmark::State& state) {
    for (auto _ : state) {
        QImage frame(newPicture().size(), QImage::Format_RGB32);
        QPainter painter(&frame);
        painter.drawImage(0, 0, oldPicture());
        painter.setClipRect(0, 0, newPicture().width() / 2, newPicture().height());
        painter.drawImage(0, 0, newPicture());
        painter.end();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(QPainterClippedWipe)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
