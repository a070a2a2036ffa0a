// The tool bar hauptdock and the function bar funktionbar with their controls.
#pragma once

#include <map>
#include <string>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace bildax::dock {
class DockBar;
class FolderEdit;
} // namespace bildax::dock

namespace bildax::shell {

struct ToolBars {
    dock::DockBar* hauptdock = nullptr;
    dock::DockBar* funktionbar = nullptr;
    QComboBox* anzeige = nullptr;
    dock::FolderEdit* slideverz = nullptr;
    std::map<std::string, QAbstractButton*, std::less<>> buttons;
};

ToolBars buildToolBars(QWidget* parent);

} // namespace bildax::shell
