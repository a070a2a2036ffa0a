// The history and the recent-file list as the open road feeds them, the
// recent list's entries in the File menu, and both files.
#include "shell/lists/selected_file.h"
#include "shell/open/open_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace bildax::shell {
namespace {

using Names = std::vector<std::string>;

// Adds what the list tests need on top of the open fixture: real picture files, because a failed
// open adds nothing to either list, and the File menu's texts, where the recent entries stand
// last.
class ListenTest : public OpenRoadsTest {
protected:
    // A small picture file in the program folder; its full name.
    std::string picture(const std::string& name) {
        // The full name goes back to the caller because the lists store full names, and the tests
        // compare against exactly that spelling.
        const std::string full = file(name);
        writePicture(full, pictfilter::kTypeBmp);
        return full;
    }
    // Hidden actions are skipped, so the invisible anchor test1 does not come between "&Beenden"
    // and the first recent entry. Separators are visible actions and count as entries.
    QStringList menuTexts() const {
        QStringList texts;
        for (QAction* a : form->menu("FileMenu").actions()) {
            if (a->isVisible()) {
                texts << a->text();
            }
        }
        return texts;
    }
};

TEST_F(ListenTest, CaseBlindDuplicatesKeepTheirFirstSpellingAndPlace) {
    createPartsShown();
    // Two files on Linux, one entry for the lists.
    const std::string upper = picture("BILD.BMP");
    const std::string other = picture("anders.bmp");
    const std::string lower = picture("bild.bmp");
    for (const std::string& name : {upper, other, lower}) {
        spiele(name);
    }
    // The history runs from oldest to newest. The third open matches upper when case is ignored,
    // so it adds nothing and moves nothing.
    EXPECT_EQ(listen().fileliste().entries(), (Names{upper, other}));
    // Before the third open the recent list is other, upper, newest first. Opening lower finds
    // upper, which goes to the front under its old spelling.
    EXPECT_EQ(listen().recent().entries(), (Names{upper, other})); // moved to the top
    // The picture itself is opened under the name asked for; the spelling kept in the lists does
    // not replace it.
    EXPECT_EQ(form->bild.aktDateiname, lower);
}

TEST_F(ListenTest, ASixthFileLeavesTheRecentListButNotTheHistory) {
    createPartsShown();
    Names opened;
    for (const char* name : {"1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp", "6.bmp"}) {
        opened.push_back(picture(name));
        spiele(opened.back());
    }
    EXPECT_EQ(listen().fileliste().entries(), opened);
    // The recent list holds five names, newest first, so the sixth open pushes out 1.bmp. The
    // history keeps the order of opening and still has it.
    EXPECT_EQ(listen().recent().entries(),
              (Names{opened[5], opened[4], opened[3], opened[2], opened[1]}));
}

TEST_F(ListenTest, AFailedOpenAddsNothingAndAContainerIsRememberedByItsName) {
    createPartsShown();
    // Both ways of opening are tried, since each must leave the lists untouched when the file is
    // missing.
    spiele(file("fehlt.bmp"));
    zeige(file("fehlt.bmp"));
    EXPECT_TRUE(listen().fileliste().entries().empty());
    EXPECT_TRUE(listen().recent().entries().empty());

    const std::string inner = picture("entschluesselt.bmp");
    // The reader stands in for unpacking: it plays the inner picture while the outer spiele is
    // still running. The inner name must not reach either list, only the container's.
    open().setContainerReader([&](const std::string&) { spiele(inner); });
    spiele(file("urlaub.bxy"));
    EXPECT_EQ(listen().fileliste().entries(), Names{file("urlaub.bxy")});
    EXPECT_EQ(listen().recent().entries(), Names{file("urlaub.bxy")});
}

TEST_F(ListenTest, TheHistoryIsLoadedWhenShownAndSavedWhenClosed) {
    // The second name ends in a bare line feed and an empty line follows. Loading accepts both
    // line ends and drops the empty line, which gives two entries.
    test::writeFile(file("pikt11.lst"), "/bilder/a.bmp\r\n/bilder/b.bmp\n\r\n");
    createPartsShown();
    EXPECT_EQ(listen().fileliste().entries(), (Names{"/bilder/a.bmp", "/bilder/b.bmp"}));
    const std::string neu = picture("neu.bmp");
    spiele(neu);
    form->close();
    // Saving ends every name with CR LF, whatever the loaded file used, and puts the newly opened
    // picture last.
    EXPECT_EQ(test::readFile(file("pikt11.lst")),
              "/bilder/a.bmp\r\n/bilder/b.bmp\r\n" + neu + "\r\n");
    EXPECT_TRUE(listen().fileliste().entries().empty()); // emptied after saving
}

TEST_F(ListenTest, RecentEntriesFollowTheAnchorWholeAndAreWrittenBackAtTheEnd) {
    // The name is 114 characters long and holds an ampersand, so shortening in the menu or a
    // missing escape would show up.
    const std::string lang = "/bilder/" + std::string(90, 'l') + "/Tom & Jerry.bmp";
    writeIni("[letzte Dateien]\nF0=/bilder/a.bmp\nF1=" + lang + "\nF7=/alt.bmp\n");
    createPartsShown();
    const QStringList texts = menuTexts();
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.mid(texts.size() - 3, 1), QStringList{QStringLiteral("&Beenden")});
    // Qt takes a single ampersand in a menu text as the mark of an access key. The one before the
    // number is meant so; the one in the name has to be doubled.
    EXPECT_EQ(
        texts.mid(texts.size() - 2),
        (QStringList{QStringLiteral("&1 /bilder/a.bmp"),
                     QStringLiteral("&2 ") + QString::fromStdString(lang).replace(
                                                 QStringLiteral("&"), QStringLiteral("&&"))}));
    QMenu& fileMenu = form->menu("FileMenu");
    const auto items = fileMenu.actions();
    // The anchor is hidden, so its place is checked by index in the full action list and not
    // through menuTexts.
    EXPECT_EQ(items.indexOf(listen().recentActions().front()),
              items.indexOf(&form->action("test1")) + 1);

    const std::string neu = picture("neu.bmp");
    spiele(neu);
    // The new picture takes place 1, a.bmp moves to 2 and the long name to 3. Replacing "& J"
    // doubles the ampersand in the name and leaves the one in "&3" alone.
    EXPECT_EQ(menuTexts().back(), QString::fromStdString("&3 " + lang)
                                      .replace(QStringLiteral("& J"), QStringLiteral("&& J")));
    form->close();
    // Not written while the program runs, nor when the window closes.
    EXPECT_EQ(IniFile(iniPath()).ReadString("letzte Dateien", "F0", ""), "/bilder/a.bmp");
    // Destroying the window is what writes the recent list. The section then holds F0 to F2 and
    // the old F7 is gone.
    form.reset();
    const IniFile ini(iniPath());
    EXPECT_EQ(ini.ReadSection("letzte Dateien"), (std::vector<std::string>{"F0", "F1", "F2"}));
    EXPECT_EQ(ini.ReadString("letzte Dateien", "F0", ""), neu);
    EXPECT_EQ(ini.ReadString("letzte Dateien", "F2", ""), lang);
}

TEST_F(ListenTest, AWindowNeverShownLeavesTheStoredRecentListAlone) {
    writeIni("[letzte Dateien]\nF0=/bilder/a.bmp\n");
    // The recent list is read at the first showing. Had the destructor written the unread, empty
    // list, the stored entry would be lost.
    createParts();
    form.reset();
    EXPECT_EQ(IniFile(iniPath()).ReadString("letzte Dateien", "F0", ""), "/bilder/a.bmp");
}

TEST_F(ListenTest, ARecentEntryOpensWithoutTheLockAndStaysWhenItsFileIsGone) {
    const std::string a = picture("a.bmp");
    const std::string b = picture("b.bmp");
    writeIni("[letzte Dateien]\nF0=" + a + "\nF1=" + b + "\n[DDE]\nsuchen=geheim\n");
    // Starts as true, so the test also fails if the password dialog never appears.
    bool lockedWhileAsked = true;
    ui.onDialog(QStringLiteral("TPasswortabfrage"), [&](QDialog& d) {
        lockedWhileAsked = !form->button("OpenBtn").isEnabled();
        auto& prompt = static_cast<TPasswortabfrage&>(d);
        QTest::keyClicks(prompt.passwort, QStringLiteral("geheim"));
        prompt.BitBtn1->click();
    });
    createPartsShown();
    // Index 1 is b. Opening it moves it to the front, so a then stands at index 1 for the second
    // half of the test.
    listen().recentActions().at(1)->trigger();
    EXPECT_FALSE(lockedWhileAsked);
    EXPECT_EQ(form->bild.aktDateiname, b);
    EXPECT_EQ(listen().recent().entries(), (Names{b, a}));
    EXPECT_EQ(listen().recentActions().at(0)->text().toStdString(), "&1 " + b);

    std::filesystem::remove(a);
    listen().recentActions().at(1)->trigger();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Datei nicht vorhanden oder leer..")});
    // A missing file brings the message but neither removes its entry nor moves it.
    EXPECT_EQ(listen().recent().entries(), (Names{b, a}));
}

} // namespace
} // namespace bildax::shell
