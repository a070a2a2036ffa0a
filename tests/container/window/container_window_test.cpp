// Containers opened through the real open roads: the password prompt, the
// picture shown, nothing left in the program folder, the container's name
// remembered, and a failure that leaves the window unlocked.
#include "container/container_writer.h"
#include "container/window/container_window.h"
#include "shell/open/open_fixture.h"

#include <QAbstractButton>
#include <QLabel>

namespace bildax::shell {
namespace {

using Names = std::vector<std::string>;

// Builds on the open roads fixture and adds containers made on the fly. A test makes the window
// with createAll(), writes a container, registers the answers for the prompt and only then opens,
// because the prompt appears during the open call.
class ContainerWindowTest : public OpenRoadsTest {
protected:
    test::TempDir elsewhere; // where the user keeps containers

    // Attaches the container window to the open roads before the form is shown. The returned
    // reference points into form and is dead after form.reset().
    TSDIAppForm& createAll() {
        createParts();
        form->attach<ContainerWindow>(open());
        form->show();
        return *form;
    }
    // A container of a 5 x 3 BMP picture stored as bild.bmp.
    test::ContainerFields pictureFields() const {
        const std::string bmp = (elsewhere / "quelle.bmp").string();
        // The picture goes through a file only to get its bytes. The file is removed again, so the
        // container is the only place the picture can come from.
        writePicture(bmp, pictfilter::kTypeBmp, 5, 3);
        // Fields not set here keep their defaults, among them the password, which the tests type
        // as passwort123.
        test::ContainerFields fields;
        fields.storedName = "bild.bmp";
        fields.content = test::readFile(bmp);
        std::filesystem::remove(bmp);
        return fields;
    }
    std::string writeContainer(const test::ContainerFields& fields, const char* name) const {
        const std::string full = (elsewhere / name).string();
        test::writeFile(full, test::makeContainer(fields));
        return full;
    }
    // Answers the prompts in turn with these texts.
    void answerPromptsWith(std::vector<QString> answers) {
        // The handler runs after this method has returned, so it holds its own copy of the
        // answers. The counter prompts picks the answer and goes up with each prompt: the first
        // takes answers[0], the second answers[1]. One prompt more than there are answers makes
        // at() throw.
        ui.onDialog(QStringLiteral("TPasswortabfrage"), [this, answers](QDialog& d) {
            auto& prompt = static_cast<TPasswortabfrage&>(d);
            const QString typed = answers.at(static_cast<std::size_t>(prompts++));
            QTest::keyClicks(prompt.passwort, typed);
            prompt.BitBtn1->click();
        });
    }
    // The open button stands for the whole lock: it must be enabled again once an open has ended,
    // whether well or badly.
    bool unlocked() const { return form->button("OpenBtn").isEnabled(); }
};

TEST_F(ContainerWindowTest, AGoodContainerFromTheOpenCommandShowsItsPicture) {
    TSDIAppForm& f = createAll();
    const std::string container = writeContainer(pictureFields(), "urlaub.bxy");
    const std::set<std::string> before = folderEntries();
    answerPromptsWith({QStringLiteral("passwort123")});
    ui.answerFile(QString::fromStdString(container));
    f.action("OpenItem").trigger();

    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_NE(f.bild.aktDib, 0u);
    EXPECT_EQ(f.bild.dibBreite, 5);
    // Read through its descriptor, shown under its name.
    EXPECT_EQ(f.bild.aktDateiname, file("bild.bmp"));
    EXPECT_EQ(f.Statusbar->text(), QStringLiteral("Datei entfernt.."));
    EXPECT_EQ(folderEntries(), before); // nothing left behind
    EXPECT_EQ(listen().fileliste().entries(), Names{container});
    EXPECT_EQ(listen().recent().entries(), Names{container});
    EXPECT_FALSE(open().ausContainer());
    EXPECT_TRUE(unlocked());
}

// The upper-case extension checks that containers are recognised in any case, here without the
// open command and its file dialog.
TEST_F(ContainerWindowTest, TheQuietRoadOpensContainersToo) {
    TSDIAppForm& f = createAll();
    const std::string container = writeContainer(pictureFields(), "URLAUB.BXY");
    answerPromptsWith({QStringLiteral("passwort123")});
    zeige(container);
    EXPECT_EQ(f.bild.dibBreite, 5);
    EXPECT_EQ(listen().fileliste().entries(), Names{container});
    EXPECT_TRUE(unlocked());
}

TEST_F(ContainerWindowTest, AClosedGateAsksForTheAccessPasswordFirstInTheSamePrompt) {
    // The access password is written to the ini before createAll() builds the window.
    writeIni("[DDE]\nsuchen=geheim\n");
    TSDIAppForm& f = createAll();
    const std::string container = writeContainer(pictureFields(), "urlaub.bxy");
    // The order matters: the first prompt takes the access password, the second the container's
    // own. Both come from the same dialog class, so one handler serves them.
    answerPromptsWith({QStringLiteral("geheim"), QStringLiteral("passwort123")});
    open().openForUser(container, OpenRoads::Lock::Yes);
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(f.bild.dibBreite, 5);
    EXPECT_TRUE(ui.messages().isEmpty());
    // The typed access password must not stay behind after the open.
    EXPECT_TRUE(passwortEingabe.empty());
}

// Each case spoils one field of a good container and runs through a whole window of its own: open,
// fail, check that nothing remains, then open a plain picture.
TEST_F(ContainerWindowTest, FailuresLeaveTheWindowUnlockedAndRememberNothing) {
    struct Case {
        const char* what;
        std::function<void(test::ContainerFields&)> change;
        const char* message;
        const char* status;
    };
    // The two cases fail at different stages. A wrong magic is reported as not being a container.
    // A wrong password shows only as a CRC error on decryption, and there the last status tells of
    // the removed temporary file.
    const Case cases[] = {
        {"magic", [](test::ContainerFields& c) { c.magic = "BXCRYPT101"; },
         "Keine BXCRYPT Datei !!", "Fehler beim Lesen (Version)"},
        {"password", [](test::ContainerFields& c) { c.password = "anderes"; },
         "CRC-Fehler bei Entschlüsselung", "Tempfile entfernt.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hides the fixture's ui, so each case starts without messages from the one before and
        // with its own prompt handler.
        test::ScriptedInteraction ui;
        TSDIAppForm& f = createAll();
        const std::set<std::string> before = folderEntries();
        test::ContainerFields fields = pictureFields();
        // Changes the container, not the typed text: in the password case it is made with
        // "anderes" while the prompt still gets passwort123.
        c.change(fields);
        const std::string container = writeContainer(fields, "kaputt.bxy");
        ui.onDialog(QStringLiteral("TPasswortabfrage"), [](QDialog& d) {
            auto& prompt = static_cast<TPasswortabfrage&>(d);
            QTest::keyClicks(prompt.passwort, QStringLiteral("passwort123"));
            prompt.BitBtn1->click();
        });
        open().openForUser(container, OpenRoads::Lock::Yes);
        EXPECT_EQ(ui.messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(f.Statusbar->text(), QString::fromUtf8(c.status));
        EXPECT_TRUE(unlocked());
        EXPECT_EQ(f.bild.aktDib, 0u);
        EXPECT_EQ(folderEntries(), before);
        EXPECT_FALSE(open().ausContainer());
        EXPECT_TRUE(listen().fileliste().entries().empty());
        // The next picture is remembered under its own name.
        const std::string own = (elsewhere / "eigen.bmp").string();
        // A container name left over from the failed open would be listed here in place of the
        // picture's own path.
        writePicture(own, pictfilter::kTypeBmp);
        spiele(own);
        EXPECT_EQ(listen().fileliste().entries(), Names{own});
        // The form is closed and destroyed while this pass's ui still exists, and the folder is
        // emptied so that the next createAll() starts afresh. f must not be used after the reset.
        form->close();
        form.reset();
        emptyFolder();
    }
}

TEST_F(ContainerWindowTest, ACancelledPromptTouchesNothing) {
    TSDIAppForm& f = createAll();
    const std::string container = writeContainer(pictureFields(), "urlaub.bxy");
    // A temporary file from an earlier run is put in place first. Its unchanged text shows that a
    // cancelled prompt neither overwrites nor deletes it.
    test::writeFile(file("blfsh1.tmp"), "von frueher");
    answerPrompts(QString());
    spiele(container);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(f.Statusbar->text(), QStringLiteral("Warte auf Passwort.."));
    EXPECT_EQ(test::readFile(file("blfsh1.tmp")), "von frueher");
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(unlocked());
}

TEST_F(ContainerWindowTest, AContainerInAContainerIsRememberedByTheOuterName) {
    TSDIAppForm& f = createAll();
    test::ContainerFields outer;
    outer.storedName = "innen.bxy";
    // The content of the outer container is a complete container itself, and its stored name ends
    // in .bxy, so the unpacked file is opened as a container again. Both levels use the default
    // password, hence two equal answers.
    outer.content = test::makeContainer(pictureFields());
    const std::string container = writeContainer(outer, "aussen.bxy");
    const std::set<std::string> before = folderEntries();
    answerPromptsWith({QStringLiteral("passwort123"), QStringLiteral("passwort123")});
    spiele(container);
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(f.bild.dibBreite, 5);
    // Only the path the user opened is remembered, neither innen.bxy nor bild.bmp.
    EXPECT_EQ(listen().fileliste().entries(), Names{container});
    // Covers the leftovers of both levels.
    EXPECT_EQ(folderEntries(), before);
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
} // namespace bildax::shell
