/*
 * Checks the export file dialog: its filter list, the format taken from the chosen name, the
 * request it passes on and a cancelled choice, with scripted answers instead of a user.
 */
#include "shell/filter_window.h"

#include "support/scripted_interaction.h"

#include <gtest/gtest.h>

using namespace bildax;

TEST(FilterWindow, SaveDialogListsEveryFormatSuggestedFirst) {
    const QString filter = shell::QtFilterWindow::exportFilter(pictfilter::kTypePng);
    EXPECT_TRUE(filter.startsWith("PNG-Bild|*.png|")) << filter.toStdString();
    EXPECT_TRUE(filter.contains("|JPEG-Bild|*.jpg;*.jpeg;*.jpe|"));
    // The suggested format moves to the front and must not appear a second time further down.
    EXPECT_EQ(filter.count("PNG-Bild"), 1);
}

TEST(FilterWindow, ChosenNameDecidesTheFormat) {
    test::ScriptedInteraction ui;
    shell::QtFilterWindow window(nullptr);
    struct Case {
        QString answer;
        int expectedType;
    };
    // The .gif ending gives type 0, while a missing or unknown ending keeps the suggested JPEG.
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
    // A null string plays the cancelled dialog.
    ui.answerFile(QString());
    EXPECT_FALSE(window.chooseExportFile({"", 0}));
}
