/*
 * Loads a preview file strictly as the format its kind names, and changes the label only after the
 * checks and the decoding have succeeded, so a failed load leaves the old picture.
 */
#include "dblink/window/preview_box.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace bildax::dblink {

namespace {

// Keine gives an empty format, which load refuses before it looks at the file.
QByteArray formatOf(Vorschauart art) {
    switch (art) {
    case Vorschauart::Bitmap:
        return "bmp";
    case Vorschauart::Icon:
        return "ico";
    case Vorschauart::Metafile:
        return "wmf";
    case Vorschauart::Keine:
        break;
    }
    return {};
}

} // namespace

PreviewBox::PreviewBox(QWidget* parent) : QLabel(parent) {
    setFixedSize(kSize, kSize);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool PreviewBox::load(const std::string& name, Vorschauart art) {
    const QByteArray format = formatOf(art);
    const QString file = QString::fromStdString(name);
    if (format.isEmpty() || !QFileInfo(file).isFile()) {
        return false;
    }
    QImageReader reader(file, format);
    // The extension alone decides: no guessing from the bytes.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        return false;
    }
    QPixmap picture = QPixmap::fromImage(image);
    // Only larger pictures are scaled, keeping their proportions: 400 x 200 becomes 100 x 50,
    // while 32 x 32 stays as it is.
    if (picture.width() > kSize || picture.height() > kSize) {
        picture = picture.scaled(kSize, kSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    setPixmap(picture);
    return true;
}

void PreviewBox::empty() { clear(); }

bool PreviewBox::showsPicture() const { return !pixmap().isNull(); }

} // namespace bildax::dblink
