// A shown main window with the edit commands attached and their three
// dialogs created, and helpers to look at DIBs.
#pragma once

#include "editing/dialogs/farboptimierung.h"
#include "editing/dialogs/neuegroesse.h"
#include "editing/dialogs/rotate_dialog.h"
#include "editing/edit_commands.h"
#include "platform/dib/dib.h"
#include "platform/fximage/fx_image.h"
#include "shell/shell_fixture.h"

#include <QImage>

#include <vector>

namespace bildax::editing {

class EditingTest : public shell::ShellTest {
protected:
    shell::TSDIAppForm& f = create();
    EditCommands& commands = f.attach<EditCommands>();

    void SetUp() override {
        f.addForm("Tfarboptimierung", std::make_unique<Tfarboptimierung>(f));
        f.addForm("TRotateDialog", std::make_unique<TRotateDialog>(f));
        f.addForm("Tneuegroesse", std::make_unique<Tneuegroesse>(f));
        f.show();
        f.Image->setEffect(0);
    }

    // Makes `image` the shown picture, as the open road does.
    void zeige(const QImage& image) {
        const mem::Handle h = dib::dibFromImage(image);
        ASSERT_NE(h, 0u);
        shell::showPicture(f, h);
    }
};

// Every pixel different: red from x, green from y.
inline QImage distinctPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
        }
    }
    return image;
}

// The pixels of a DIB as 32-bit RGB (null for no DIB).
inline QImage pixels(mem::Handle h) {
    return h == 0 ? QImage() : dib::dibToImage(h).convertToFormat(QImage::Format_RGB32);
}

inline int depthOf(mem::Handle h) {
    dib::BITMAPINFOHEADER header{};
    return dib::DIBINFO(h, &header) ? header.biBitCount : 0;
}

// The colour table of a DIB as 0x00RRGGBB values.
inline std::vector<QRgb> colourTable(mem::Handle h) {
    const mem::Lock lock(h);
    std::vector<QRgb> table;
    const auto layout = dib::parseDib(lock.data(), lock.size());
    if (!layout) {
        return table;
    }
    const auto* quads = reinterpret_cast<const dib::RGBQUAD*>(lock.data() + layout->paletteOffset);
    for (std::uint32_t i = 0; i < layout->colours; ++i) {
        table.push_back(qRgb(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
    }
    return table;
}

} // namespace bildax::editing
