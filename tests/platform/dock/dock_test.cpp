/*
 * Exercises the docking widgets: a tool bar that paints its own background and floats or docks on
 * a double click, a button that reports the mouse entering it, and a folder field filled through a
 * browse button. The tests drive real widgets with synthetic mouse events and direct calls, then
 * read back geometry, signals and text. For the bars, each change of place is followed by
 * delivering the posted events, because the main window lays its bars out only then. Folder
 * choices come from a scripted interaction, whose answer is set before the button is clicked.
 */
#include "platform/dock/dock_bar.h"
#include "platform/dock/fly_over_button.h"
#include "platform/dock/folder_edit.h"
#include "support/scripted_interaction.h"

#include <QEnterEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace bildax::dock {
namespace {

TEST(DockBar, PaintsSolidOrGradientBackground) {
    QMainWindow window;
    auto* bar = new DockBar(QStringLiteral("bar"));
    // The main window becomes the parent of the bar and deletes it, so the bar is created with new
    // and never freed here.
    window.addToolBar(Qt::TopToolBarArea, bar);
    bar->addSpacer(200);
    window.resize(300, 200);
    window.show();

    bar->setBackgroundColor(QColor(0, 0, 200));
    bar->setBackgroundStyle(Background::Solid);
    QImage solid = bar->grab().toImage();
    // A column close to the right edge, where the bar holds no button and shows bare background.
    const int x = solid.width() - 3;
    EXPECT_EQ(QColor(solid.pixel(x, 2)), QColor(0, 0, 200));
    EXPECT_EQ(QColor(solid.pixel(x, solid.height() - 3)), QColor(0, 0, 200));

    bar->setBackgroundStyle(Background::Gradient);
    QImage gradient = bar->grab().toImage();
    const QColor top = gradient.pixel(x, 0);
    const QColor bottom = gradient.pixel(x, gradient.height() - 1);
    // The start colour (0, 0, 200) has no red, so on the way to white red must rise strictly. Blue
    // has just 55 levels left to climb and may stay equal.
    EXPECT_LT(top.red(), bottom.red()); // from the colour towards white
    EXPECT_LE(top.blue(), bottom.blue());
}

// A main window with the two bars as the program has them, the side bar
// docked at the left instead of the right.
struct TwoBars {
    QMainWindow window;
    DockBar* top = new DockBar(QStringLiteral("hauptdock"));
    DockBar* side = new DockBar(QStringLiteral("funktionbar"));

    TwoBars() {
        for (DockBar* bar : {top, side}) {
            // Switched on for both bars here; the test of the opposite case turns it off again.
            bar->setDockByDoubleClick(true);
            bar->addSpacer(30);
            bar->addSpacer(30);
        }
        window.addToolBar(Qt::TopToolBarArea, top);
        window.addToolBar(Qt::LeftToolBarArea, side);
        window.setCentralWidget(new QWidget);
        window.resize(400, 300);
        window.show();
        settle();
    }
    // Delivers queued events such as layout requests. Without this, a geometry read right after a
    // change could still be the old one.
    void settle() { QCoreApplication::sendPostedEvents(); }
};

TEST(DockBar, DoubleClickFloatsTheDockedBarAndDocksItBackWhereItWas) {
    TwoBars w;
    for (DockBar* bar : {w.top, w.side}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        const Qt::ToolBarArea area = w.window.toolBarArea(bar);
        const QRect docked = bar->geometry();
        const QRect central = w.window.centralWidget()->geometry();
        // Taken in global coordinates while the bar is docked, because a floating bar is a window
        // of its own and its pos() is global.
        const QPoint globalPlace = w.window.mapToGlobal(docked.topLeft());
        QSignalSpy topLevel(bar, &QToolBar::topLevelChanged);
        ASSERT_TRUE(bar->handleRect().isValid());

        // Beside the handle a double click leaves the docked bar alone.
        const QPoint beside = bar->orientation() == Qt::Horizontal
                                  ? QPoint(bar->width() - 5, bar->height() / 2)
                                  : QPoint(bar->width() / 2, bar->height() - 5);
        // Makes sure the chosen point really misses the handle; otherwise the next check would
        // prove nothing.
        ASSERT_FALSE(bar->handleRect().contains(beside));
        QTest::mouseDClick(bar, Qt::LeftButton, {}, beside);
        EXPECT_FALSE(bar->isFloating());

        QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->handleRect().center());
        w.settle();
        EXPECT_TRUE(bar->isFloating());
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->pos(), globalPlace);                       // floats where it stood
        EXPECT_NE(w.window.centralWidget()->geometry(), central); // its room is given up

        // Anywhere on the floating bar.
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() - 3));
        w.settle();
        EXPECT_FALSE(bar->isFloating());
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(w.window.toolBarArea(bar), area);
        EXPECT_EQ(bar->geometry(), docked);
        EXPECT_EQ(w.window.centralWidget()->geometry(), central);
        // Exactly one signal for floating and one for docking back, with true first and false
        // second.
        ASSERT_EQ(topLevel.count(), 2);
        EXPECT_TRUE(topLevel.at(0).at(0).toBool());
        EXPECT_FALSE(topLevel.at(1).at(0).toBool());
    }
}

TEST(DockBar, DocksBackWhereItWasMovedLast) {
    TwoBars w;
    // Adding a bar the window already has moves it to the new area instead of adding it twice.
    w.window.addToolBar(Qt::BottomToolBarArea, w.top); // the user moved it to the bottom
    w.settle();
    const QRect docked = w.top->geometry();
    w.top->setFloating(true);
    w.settle();
    ASSERT_TRUE(w.top->isFloating());
    w.top->setFloating(false);
    w.settle();
    EXPECT_EQ(w.window.toolBarArea(w.top), Qt::BottomToolBarArea);
    // The bar must return to the bottom, not to the top area where it was first added.
    EXPECT_EQ(w.top->geometry(), docked);
}

TEST(DockBar, ABarFloatedByDraggingDocksBackByDoubleClick) {
    TwoBars w;
    const QRect docked = w.side->geometry();
    // A drag has to start on the handle; pressing elsewhere on a docked bar does not move it.
    const QPoint handle = w.side->handleRect().center();
    QTest::mousePress(w.side, Qt::LeftButton, {}, handle);
    // Dragged well away from every side of the main window, and let go.
    const QPoint away(700, 600);
    for (const QPoint step : {QPoint(20, 0), QPoint(300, 200), away}) {
        // A move event names no button of its own and lists the left one as held, which is what
        // marks it as part of a drag. The global position is worked out anew for each step, since
        // the bar may have moved in between.
        QMouseEvent move(QEvent::MouseMove, QPointF(handle + step),
                         QPointF(w.side->mapToGlobal(handle + step)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w.side, &move);
    }
    QTest::mouseRelease(w.side, Qt::LeftButton, {}, handle + away);
    w.settle();
    ASSERT_TRUE(w.side->isFloating());

    // Any point will do once the bar floats, so this one is simply near its corner.
    QTest::mouseDClick(w.side, Qt::LeftButton, {}, QPoint(3, 3));
    w.settle();
    EXPECT_FALSE(w.side->isFloating());
    EXPECT_EQ(w.window.toolBarArea(w.side), Qt::LeftToolBarArea);
    // The bar has to be upright again as well, as its place is at the left side.
    EXPECT_EQ(w.side->orientation(), Qt::Vertical);
    EXPECT_EQ(w.side->geometry(), docked);
}

TEST(DockBar, WithoutDoubleClickDockingAndOutsideAMainWindowNothingFloats) {
    TwoBars w;
    w.side->setDockByDoubleClick(false);
    QTest::mouseDClick(w.side, Qt::LeftButton, {}, w.side->handleRect().center());
    EXPECT_FALSE(w.side->isFloating());
    // Double-click docking is still on for this bar, so here the floatable property alone has to
    // stop it.
    w.top->setFloatable(false);
    QTest::mouseDClick(w.top, Qt::LeftButton, {}, w.top->handleRect().center());
    EXPECT_FALSE(w.top->isFloating());

    // A plain widget as parent: without a main window there is nowhere to dock back to, so even a
    // direct setFloating(true) must be ignored.
    QWidget holder;
    auto* loose = new DockBar(QStringLiteral("lose"), &holder);
    loose->setDockByDoubleClick(true);
    loose->setFloating(true);
    EXPECT_FALSE(loose->isFloating());
}

TEST(FlyOverButton, ReportsTheMouseAlsoWhenDisabled) {
    FlyOverButton button;
    button.setEnabled(false);
    QSignalSpy spy(&button, &FlyOverButton::flyOver);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // sendEvent delivers the event before it returns, so the signal can be counted at once,
    // without an event loop.
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_EQ(spy.count(), 1);
}

TEST(FolderEdit, ChoosesTheFolderThroughTheBrowseButtonOnly) {
    test::ScriptedInteraction ui;
    FolderEdit edit;
    edit.setText(QStringLiteral("/start/"));
    edit.setStartFolder(QStringLiteral("/start/"));
    EXPECT_TRUE(edit.field()->isReadOnly());

    // An empty answer stands for a cancelled dialog and has to leave the text as it was.
    ui.answerFolder(QString()); // cancelled
    edit.browseButton()->click();
    EXPECT_EQ(edit.text(), QStringLiteral("/start/"));

    ui.answerFolder(QStringLiteral("/bilder/urlaub"));
    edit.browseButton()->click();
    EXPECT_EQ(edit.text(), QStringLiteral("/bilder/urlaub"));
    // The start folder follows the choice together with the text.
    EXPECT_EQ(edit.startFolder(), QStringLiteral("/bilder/urlaub"));
}

} // namespace
} // namespace bildax::dock
