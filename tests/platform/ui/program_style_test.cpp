// The program's style: a tool bar's extension button shows the program's
// glyph, the rest is the application's style.
#include "platform/ui/program_style.h"

#include "platform/ui/glyphs.h"

#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace bildax::ui {
namespace {

QImage imageOf(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

TEST(ProgramStyle, ABarsExtensionButtonShowsTheProgramsGlyphForItsOrientation) {
    const QString before = QApplication::style()->name();
    auto* style = new ProgramStyle;
    QApplication::setStyle(style);
    EXPECT_EQ(style->baseStyle()->name(), before);
    {
        QToolBar bar;
        auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(extension, nullptr);
        EXPECT_EQ(imageOf(extension->icon()), imageOf(glyphIcon(Glyph::MoreRight)));
        bar.setOrientation(Qt::Vertical);
        EXPECT_EQ(imageOf(extension->icon()), imageOf(glyphIcon(Glyph::MoreDown)));
        // Every other picture is the style's own.
        EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton).isNull());
    }
    QApplication::setStyle(before);
}

} // namespace
} // namespace bildax::ui
