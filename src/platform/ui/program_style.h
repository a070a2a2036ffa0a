// The program's style: the platform's own, except that the extension button
// of a tool bar (shown when the bar is too short for all its buttons) shows
// the program's glyph. The platform's picture for it is a picture file, and
// reading the program's first picture file loads every picture-format plug-in
// of Qt: about a millisecond of each start, since a bar makes its extension
// button as it is made, before the main window's first paint.
#pragma once

#include <QProxyStyle>

namespace bildax::ui {

class ProgramStyle : public QProxyStyle {
public:
    // On a new instance of the application's style as it is now.
    ProgramStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace bildax::ui
