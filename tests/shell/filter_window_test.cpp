/*
 * Tests the window side of import and export: the filter list and answer of the save dialog, and
 * the label of the progress dialog. The save tests queue a file name on a ScriptedInteraction
 * before calling chooseExportFile, then check the choice and the recorded request. The progress
 * test finds the real dialog among the application's windows.
 */
#include "shell/filter_window.h"

#include "support/scripted_interaction.h"

#include <QApplication>
#include <QProgressDialog>

#include <gtest/gtest.h>

#include <string>

using namespace bildax;

TEST(FilterWindow, SaveDialogListsEveryFormatSuggestedFirst) {
    const QString filter = shell::QtFilterWindow::exportFilter(pictfilter::kTypePng);
    EXPECT_TRUE(filter.startsWith("PNG-Bild|*.png|")) << filter.toStdString();
    // The bar in front shows that JPEG comes after another entry. PNG must not appear again at its
    // usual place.
    EXPECT_TRUE(filter.contains("|JPEG-Bild|*.jpg;*.jpeg;*.jpe|"));
    EXPECT_EQ(filter.count("PNG-Bild"), 1);
}

TEST(FilterWindow, ChosenNameDecidesTheFormat) {
    test::ScriptedInteraction ui;
    shell::QtFilterWindow window(nullptr);
    struct Case {
        QString answer;
        int expectedType;
    };
    // A known suffix overrides the suggested JPEG; no suffix or an unknown one keeps it. The name
    // itself comes back unchanged, so "/tmp/b" gets no suffix added.
    for (const Case& c : {Case{"/tmp/a.gif", 0}, Case{"/tmp/b", pictfilter::kTypeJpeg},
                          Case{"/tmp/c.xyz", pictfilter::kTypeJpeg}}) {
        ui.answerFile(c.answer);
        const auto choice = window.chooseExportFile({"/home/u/bild.jpg", pictfilter::kTypeJpeg});
        ASSERT_TRUE(choice);
        EXPECT_EQ(QString::fromStdString(choice->fileName), c.answer);
        EXPECT_EQ(choice->type, c.expectedType);
    }
    const auto& request = ui.fileRequests().front();
    EXPECT_EQ(request.folder, "/home/u");
    EXPECT_EQ(request.fileName, "bild.jpg");
    EXPECT_EQ(request.defaultSuffix, "jpg");
    EXPECT_TRUE(request.askOverwrite);
}

TEST(FilterWindow, CancelledSaveDialogChoosesNothing) {
    test::ScriptedInteraction ui;
    shell::QtFilterWindow window(nullptr);
    // An empty name stands for a cancelled dialog and gives an empty optional.
    ui.answerFile(QString());
    EXPECT_FALSE(window.chooseExportFile({"", 0}));
}

TEST(FilterWindow, TheProgressNamesTheFileShown) {
    // A file read through another name (its descriptor's) is named as shown.
    struct Case {
        std::string shown;
        std::string read;
        const char* label;
    };
    for (const Case& c : {Case{"", "/bilder/a.bmp", "Lade a.bmp"},
                          Case{"/prog/bild.bmp", "/proc/self/fd/7", "Lade bild.bmp"}}) {
        shell::QtFilterWindow window(nullptr, c.shown);
        window.importStarted(c.read);
        QProgressDialog* progress = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(top)) {
                progress = dialog;
            }
        }
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->labelText(), QString::fromUtf8(c.label));
        // Ends the import before the next pass searches the windows for its own dialog.
        window.importFinished();
    }
}
