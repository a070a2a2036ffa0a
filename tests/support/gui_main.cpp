#include "platform/ui/translations.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Tests never open a real window: run on the offscreen platform unless the
    // caller chose another one (the clipboard test runs under Xvfb).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    bildax::ui::installGermanTranslations(app);
    // A modal box that a test did not script would wait for a click forever:
    // outside a test's own double every interaction fails the test instead.
    bildax::test::ScriptedInteraction refuseAll;
    refuseAll.refuseAll();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
