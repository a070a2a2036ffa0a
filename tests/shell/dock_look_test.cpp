// The dock bars' colour and style from the settings file.
#include "shell/dock_look.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace bildax::shell {
namespace {

using dock::Background;
using dock::DockBar;

// Writes a settings file per case, gives the bar a known look and checks what applyDockLook makes
// of it. The starting style matters because Typ=2 is expected to leave it as it was.
TEST(DockLook, ColourAndStyleFromTheSettingsFile) {
    struct Case {
        const char* lines; // pikt12.ini contents
        Background before;
        Background after;
        QColor colour;
    };
    // Colours hold red in the lowest byte: 255 is red, 65280 (0xFF00) green and 0xFF0000 blue.
    // Without entries the result is a black gradient.
    const Case cases[] = {
        {"", Background::Solid, Background::Gradient, Qt::black},
        {"[Dockbar]\nTyp=0\n[Farben]\nDockbar=255\n", Background::Solid, Background::Gradient,
         QColor(255, 0, 0)},
        {"[dockbar]\ntyp=1\n[farben]\ndockbar=0xFF0000\n", Background::Gradient, Background::Solid,
         QColor(0, 0, 255)},
        {"[Dockbar]\nTyp=2\n", Background::Gradient, Background::Gradient, Qt::black},
        {"[Dockbar]\nTyp=2\n", Background::Solid, Background::Solid, Qt::black},
        {"[Dockbar]\nTyp=-1\n[Farben]\nDockbar=65280\n", Background::Solid, Background::Solid,
         QColor(0, 255, 0)},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("pikt12.ini")).toStdString();
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(c.lines, f);
        // Closing writes out the buffered text before IniFile reads the path.
        std::fclose(f);
        IniFile ini(path);
        DockBar bar(QStringLiteral("bar"));
        bar.setBackgroundStyle(c.before);
        // Grey is no expected result, so a colour left unset fails.
        bar.setBackgroundColor(Qt::gray);
        applyDockLook(bar, ini);
        EXPECT_EQ(bar.backgroundStyle(), c.after) << c.lines;
        EXPECT_EQ(bar.backgroundColor(), c.colour) << c.lines;
    }
}

} // namespace
} // namespace bildax::shell
