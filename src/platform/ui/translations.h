// German texts of Qt's own dialogs and key names ("Strg", "Entf").
#pragma once

class QCoreApplication;

namespace bildax::ui {

// Loads Qt's German translations into the application; false when the
// translation file is not installed (Qt's English texts then remain).
bool installGermanTranslations(QCoreApplication& application);

} // namespace bildax::ui
