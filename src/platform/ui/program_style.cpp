/*
 * Wraps the platform's style and answers two icon requests with drawn glyphs, passing the others
 * through.
 */
#include "platform/ui/program_style.h"

#include "platform/ui/glyphs.h"

#include <QApplication>

namespace bildax::ui {

// Named rather than handed over: a proxy takes ownership of a style object it is given.
ProgramStyle::ProgramStyle() : QProxyStyle(QApplication::style()->name()) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return glyphIcon(Glyph::MoreRight);
    case SP_ToolBarVerticalExtensionButton:
        return glyphIcon(Glyph::MoreDown);
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

} // namespace bildax::ui
