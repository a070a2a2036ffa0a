// The access gate on both open roads: its three states, the prompt answered
// by the test, exact comparison and plain passwords of earlier versions.
#include "common/access_password.h"
#include "shell/open/open_fixture.h"

#include <QLabel>

namespace bildax::shell {
namespace {

class ZugangTest : public OpenRoadsTest {
protected:
    std::string bild = file("bild.bmp");
    void SetUp() override { writePicture(bild, pictfilter::kTypeBmp); }

    void storePassword(const std::string& stored) { writeIni("[DDE]\nsuchen=" + stored + "\n"); }
    Zugang& zugang() const { return *form->part<Zugang>(); }
    bool opened() const { return form->bild.aktDib != 0; }
};

TEST_F(ZugangTest, WithoutAStoredPasswordNothingIsAsked) {
    ui.refuseAll(); // no prompt, no message
    createPartsShown();
    EXPECT_EQ(zugang().state(), AccessGate::State::Open);
    spiele(bild);
    EXPECT_TRUE(opened());
}

TEST_F(ZugangTest, AStoredPasswordIsAskedOnceAndComparedExactly) {
    struct Case {
        const char* stored; // "digest:" + text: the digest of the text
        const char* typed;
        bool passes;
        const char* message;
    };
    const Case cases[] = {
        {"digest:Geheim", "Geheim", true, nullptr},
        {"digest:Geheim", "geheim", false, "Zugang verweigert !!"},
        {"digest:Geheim", "", false, nullptr}, // cancelled: refused silently
        // A plain value written by an earlier version.
        {"Geheim", "Geheim", true, nullptr},
        {"Geheim", "GEHEIM", false, "Zugang verweigert !!"},
        {"Geheim", "Geheim ", false, "Zugang verweigert !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.typed);
        test::ScriptedInteraction ui;
        prompts = 0;
        const std::string stored = c.stored;
        storePassword(stored.starts_with("digest:") ? passwordDigest(stored.substr(7)) : stored);
        ui.onDialog(QStringLiteral("TPasswortabfrage"), [&](QDialog& d) {
            ++prompts;
            auto& prompt = static_cast<TPasswortabfrage&>(d);
            QTest::keyClicks(prompt.passwort, QString::fromUtf8(c.typed));
            prompt.BitBtn1->click();
        });
        createPartsShown();
        EXPECT_EQ(zugang().state(), AccessGate::State::Closed);
        spiele(bild);
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(form->Statusbar->text(), QStringLiteral("Warte auf Passwort.."));
        EXPECT_EQ(opened(), c.passes);
        EXPECT_EQ(ui.messages(),
                  c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        // Neither the program-wide value nor the field keeps what was typed.
        EXPECT_TRUE(passwortEingabe.empty());
        EXPECT_TRUE(form->dialog<TPasswortabfrage>().passwort->text().isEmpty());

        // Open: nothing is asked again, on either road. Closed: asked again.
        clearPicture(*form);
        zeige(bild);
        EXPECT_EQ(prompts, c.passes ? 1 : 2);
        EXPECT_EQ(opened(), c.passes);
        form->close();
        form.reset();
    }
}

TEST_F(ZugangTest, ADestroyedEntryIsReportedAtStartAndOpensNothing) {
    storePassword("");
    answerPrompts(QStringLiteral("Geheim"));
    createPartsShown();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Passwort zerstört. Kein Zugang !!")});
    EXPECT_EQ(zugang().state(), AccessGate::State::Locked);
    // The rest of the first showing ran.
    EXPECT_EQ(form->clips->text(), QStringLiteral("[0,0 x 0,0]"));

    spiele(bild);
    EXPECT_FALSE(opened());
    EXPECT_EQ(ui.messages().back(), QStringLiteral("Zugang verweigert !!"));
    answerPrompts(QString()); // an empty answer is refused silently
    zeige(bild);
    EXPECT_FALSE(opened());
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(zugang().state(), AccessGate::State::Locked);
}

TEST_F(ZugangTest, ARefusedGateLeavesPictureNamesAndCaptionAsTheyWere) {
    storePassword(passwordDigest("Geheim"));
    answerPrompts(QStringLiteral("falsch"));
    TSDIAppForm& f = createPartsShown();
    setPicture(f, testDib(2, 2));
    f.bild.aktDateiname = "/vorher.bmp";
    f.zeige_Filetitel();
    const QString caption = f.windowTitle();
    const mem::Handle shown = f.bild.aktDib;
    spiele(bild);
    EXPECT_EQ(f.bild.aktDib, shown);
    EXPECT_EQ(f.bild.aktDateiname, "/vorher.bmp");
    EXPECT_EQ(f.windowTitle(), caption);
}

} // namespace
} // namespace bildax::shell
