// The open dialog's filter: every pattern in both cases, so that choosers
// that match case-sensitively (GTK's file chooser, which Qt uses on GTK
// desktops) list bild.jpg and BILD.JPG alike. Qt's own dialog matches
// without regard to case either way.
#include "platform/pictfilter/pictfilter.h"
#include "platform/ui/interaction.h"
#include "shell/open/open_filter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace bildax::shell {
namespace {

TEST(OpenFilter, EveryPatternInBothCases) {
    struct Case {
        const char* patterns;
        const char* expected;
    };
    const Case cases[] = {
        {"*.BMP;*.JPG", "*.BMP;*.bmp;*.JPG;*.jpg"},
        {"*.uue", "*.uue;*.UUE"},
        {"*.Tif", "*.Tif;*.tif;*.TIF"},
        {"*.BMP;;*.bmp", "*.BMP;*.bmp"}, // empty parts and repeats drop out
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inBeidenSchreibweisen(QString::fromLatin1(c.patterns)).toStdString(), c.expected);
    }
}

TEST(OpenFilter, ThreeEntriesInQtsForm) {
    EXPECT_EQ(ui::qtFileFilter(oeffnenFilter(QStringLiteral("*.BMP;*.JPG"))).toStdString(),
              "Dateien (*.BMP *.bmp *.JPG *.jpg);;UUEncoded (*.uue *.UUE);;"
              "BXCRYPT Dateien (*.bxy *.BXY)");
}

// What a case-sensitive chooser shows for the filter's first entry.
bool listedCaseSensitively(const QString& qtFilter, const QString& fileName) {
    const QString first = qtFilter.section(QStringLiteral(";;"), 0, 0);
    const QString patterns = first.section(u'(', 1).chopped(1);
    for (const QString& pattern : patterns.split(u' ')) {
        const QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(pattern));
        if (glob.match(fileName).hasMatch()) {
            return true;
        }
    }
    return false;
}

TEST(OpenFilter, ACaseSensitiveChooserListsBothSpellingsOfEveryImportableType) {
    const QString list = QString::fromLatin1(pictfilter::IPGETIMPORTEXTENSIONS(0x418));
    const QString filter = ui::qtFileFilter(oeffnenFilter(list));
    ASSERT_FALSE(listedCaseSensitively(ui::qtFileFilter(QStringLiteral("Dateien|") + list),
                                       QStringLiteral("bild.jpg")))
        << "the library's own list is upper case only";
    for (const QString& pattern : list.split(u';')) {
        const QString extension = pattern.mid(1); // ".BMP"
        for (const QString& name :
             {QStringLiteral("bild") + extension, QStringLiteral("bild") + extension.toLower()}) {
            EXPECT_TRUE(listedCaseSensitively(filter, name)) << name.toStdString();
        }
    }
}

} // namespace
} // namespace bildax::shell
