#include "platform/dock/dock_bar.h"
#include "platform/dock/dock_settings.h"
#include "platform/dock/fly_over_button.h"
#include "platform/dock/folder_edit.h"
#include "support/scripted_interaction.h"

#include <QEnterEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace bildax::dock {
namespace {

TEST(DockSettings, ColourAndStyleFromTheSettingsFile) {
    struct Case {
        const char* lines; // pikt12.ini contents
        Background before;
        Background after;
        QColor colour;
    };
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
        std::fclose(f);
        IniFile ini(path);
        DockBar bar(QStringLiteral("bar"));
        bar.setBackgroundStyle(c.before);
        bar.setBackgroundColor(Qt::gray);
        applyDockSettings(bar, ini);
        EXPECT_EQ(bar.backgroundStyle(), c.after) << c.lines;
        EXPECT_EQ(bar.backgroundColor(), c.colour) << c.lines;
    }
}

TEST(DockBar, PaintsSolidOrGradientBackground) {
    QMainWindow window;
    auto* bar = new DockBar(QStringLiteral("bar"));
    window.addToolBar(Qt::TopToolBarArea, bar);
    bar->addSpacer(200);
    window.resize(300, 200);
    window.show();

    bar->setBackgroundColor(QColor(0, 0, 200));
    bar->setBackgroundStyle(Background::Solid);
    QImage solid = bar->grab().toImage();
    const int x = solid.width() - 3;
    EXPECT_EQ(QColor(solid.pixel(x, 2)), QColor(0, 0, 200));
    EXPECT_EQ(QColor(solid.pixel(x, solid.height() - 3)), QColor(0, 0, 200));

    bar->setBackgroundStyle(Background::Gradient);
    QImage gradient = bar->grab().toImage();
    const QColor top = gradient.pixel(x, 0);
    const QColor bottom = gradient.pixel(x, gradient.height() - 1);
    EXPECT_LT(top.red(), bottom.red()); // from the colour towards white
    EXPECT_LE(top.blue(), bottom.blue());
}

TEST(FlyOverButton, ReportsTheMouseAlsoWhenDisabled) {
    FlyOverButton button;
    button.setEnabled(false);
    QSignalSpy spy(&button, &FlyOverButton::flyOver);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_EQ(spy.count(), 1);
}

TEST(FolderEdit, ChoosesTheFolderThroughTheBrowseButtonOnly) {
    test::ScriptedInteraction ui;
    FolderEdit edit;
    edit.setText(QStringLiteral("/start/"));
    edit.setStartFolder(QStringLiteral("/start/"));
    EXPECT_TRUE(edit.field()->isReadOnly());

    ui.answerFolder(QString()); // cancelled
    edit.browseButton()->click();
    EXPECT_EQ(edit.text(), QStringLiteral("/start/"));

    ui.answerFolder(QStringLiteral("/bilder/urlaub"));
    edit.browseButton()->click();
    EXPECT_EQ(edit.text(), QStringLiteral("/bilder/urlaub"));
    EXPECT_EQ(edit.startFolder(), QStringLiteral("/bilder/urlaub"));
}

} // namespace
} // namespace bildax::dock
