// A main window on a temporary program folder, with the scripted
// interaction installed, and pictures made from QImages.
#pragma once

#include "common/ini_file.h"
#include "platform/dibqt/dib_qt.h"
#include "shell/main_window.h"
#include "shell/zoom.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace bildax::shell {

class ShellTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<TSDIAppForm> form;

    std::string folder() const { return dir.path().toStdString(); }
    std::string iniPath() const { return folder() + "/pikt12.ini"; }

    void writeIni(const std::string& text) const { std::ofstream(iniPath()) << text; }

    // The main window, created (FormCreate) but not shown.
    TSDIAppForm& create(std::string ersterParameter = {}) {
        ini = std::make_unique<IniFile>(iniPath());
        form = std::make_unique<TSDIAppForm>(*ini, StartValues{folder(), ersterParameter});
        return *form;
    }
    // The main window after its first showing.
    TSDIAppForm& createShown() {
        create();
        form->show();
        return *form;
    }

    void TearDown() override {
        if (form) {
            form->close();
            form.reset();
        }
        EXPECT_EQ(mem::GlobalLiveCount(), 0u) << "DIB handles left behind";
    }
};

// Picture of w x h pixels, colour by position.
inline QImage testPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, qRgb(x < w / 2 ? 255 : 0, y < h / 2 ? 255 : 0, 128));
        }
    }
    return image;
}

inline mem::Handle testDib(int w, int h) { return dib::dibFromImage(testPicture(w, h)); }

// Makes h the picture, as a command would (not shown on screen).
inline void setPicture(TSDIAppForm& f, mem::Handle h) {
    const PictureWork::Scope scope(f.work());
    f.takePicture(h);
}

// Makes h the picture and a copy of `undo` the undo snapshot; `undo` is freed.
inline void setPictures(TSDIAppForm& f, mem::Handle h, mem::Handle undo) {
    const PictureWork::Scope scope(f.work());
    f.takePicture(undo);
    f.save_dib();
    f.takePicture(h);
}

// Makes h the picture and shows it.
inline void showPicture(TSDIAppForm& f, mem::Handle h) {
    const PictureWork::Scope scope(f.work());
    f.showNewPicture(h);
}

// Takes the undo snapshot, as a command would.
inline void takeSnapshot(TSDIAppForm& f) {
    const PictureWork::Scope scope(f.work());
    f.save_dib();
}

// Clears the display and frees the picture (the undo snapshot stays).
inline void clearPicture(TSDIAppForm& f) {
    const PictureWork::Scope scope(f.work());
    f.leere_Anzeige();
}

} // namespace bildax::shell
