// A shown main window with the save and clipboard commands attached.
#pragma once

#include "platform/dib/dib.h"
#include "platform/fximage/fx_image.h"
#include "shell/saving/save_commands.h"
#include "shell/shell_fixture.h"

#include <QImage>

namespace bildax::shell {

class SavingTest : public ShellTest {
protected:
    TSDIAppForm& f = create();
    SaveCommands& commands = f.attach<SaveCommands>();

    void SetUp() override {
        f.show();
        f.Image->setEffect(0);
    }

    // Makes the picture the shown one, opened from `name` (empty: none).
    void zeige(const QImage& image, const std::string& name = {}) {
        const mem::Handle h = dib::dibFromImage(image);
        ASSERT_NE(h, 0u);
        showPicture(f, h);
        f.bild.aktDateiname = name;
        f.zeige_Filetitel();
    }
};

inline QImage pixelsOf(mem::Handle h) {
    return h == 0 ? QImage() : dib::dibToImage(h).convertToFormat(QImage::Format_RGB32);
}

inline int depthOf(mem::Handle h) {
    dib::BITMAPINFOHEADER header{};
    return dib::DIBINFO(h, &header) ? header.biBitCount : 0;
}

} // namespace bildax::shell
