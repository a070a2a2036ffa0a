// The password prompt and its spinning cube.
#include "shell/access/tcubespin.h"
#include "shell/access/tpasswortabfrage.h"
#include "shell/shell_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace bildax::shell {
namespace {

// Registers a TPasswortabfrage on a fresh form before the test body runs. addForm receives the
// owning pointer, while prompt stays behind as a plain pointer for looking at the dialog before
// and after a showing.
class PromptTest : public ShellTest {
protected:
    // Bound while the fixture is constructed, which comes before SetUp, so SetUp can already build
    // the dialog on this form.
    TSDIAppForm& f = create();
    TPasswortabfrage* prompt = nullptr;
    void SetUp() override {
        auto dialog = std::make_unique<TPasswortabfrage>(f);
        // Taken before the move, which leaves dialog empty.
        prompt = dialog.get();
        f.addForm("TPasswortabfrage", std::move(dialog));
    }
    // Shows the prompt through passwortAbfragen and runs `script` on it.
    std::string ask(std::function<void(TPasswortabfrage&)> script) {
        // The script has to be registered before passwortAbfragen shows the dialog. The handler
        // holds its own copy, so it does not depend on the parameter of ask once that has
        // returned.
        ui.onDialog(QStringLiteral("TPasswortabfrage"),
                    [script](QDialog& d) { script(static_cast<TPasswortabfrage&>(d)); });
        return passwortAbfragen(f);
    }
};

TEST_F(PromptTest, LooksAsDesigned) {
    EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Passwortabfrage"));
    EXPECT_EQ(prompt->size(), QSize(354, 165));
    EXPECT_EQ(prompt->minimumSize(), prompt->maximumSize()); // dialog border: fixed
    EXPECT_EQ(prompt->Label1->text(), QStringLiteral("Geben Sie bitte hier das Passwort an...."));
    EXPECT_EQ(prompt->passwort->maxLength(), 100);
    EXPECT_EQ(prompt->passwort->echoMode(), QLineEdit::Password);
    // The mask character belongs to the style and not to the line edit, so the style is asked with
    // the field passed as its widget.
    EXPECT_EQ(prompt->passwort->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                   prompt->passwort),
              '*');
    EXPECT_EQ(prompt->passwort->toolTip(), QStringLiteral("Passwort eingeben"));
    EXPECT_EQ(prompt->BitBtn1->text(), QStringLiteral("Ok"));
    EXPECT_TRUE(prompt->BitBtn1->isDefault());
    EXPECT_EQ(prompt->BitBtn1->statusTip(), QStringLiteral("Datei entschlüsseln"));
    EXPECT_EQ(prompt->BitBtn3->text(), QStringLiteral("Abbruch"));
    prompt->show();
    EXPECT_LT(prompt->BitBtn1->geometry().x(), prompt->BitBtn3->geometry().x());
    // mapTo gives the button's origin in the dialog's coordinates, so the comparison with the
    // field holds even if the button sits in a container of its own.
    EXPECT_GT(prompt->BitBtn1->mapTo(prompt, QPoint()).y(), prompt->passwort->y());
    prompt->hide();
}

TEST_F(PromptTest, HandsBackWhatWasTypedAndKeepsItNowhere) {
    EXPECT_EQ(ask([](TPasswortabfrage& p) {
                  // The umlauts also check the conversion from the field's QString to the returned
                  // std::string.
                  p.passwort->insert(QStringLiteral("Geheim äöü"));
                  p.BitBtn1->click();
              }),
              "Geheim äöü");
    EXPECT_TRUE(passwortEingabe.empty());
    EXPECT_TRUE(prompt->passwort->text().isEmpty());

    // At most 100 characters can be typed.
    EXPECT_EQ(ask([](TPasswortabfrage& p) {
                  // Of the 120 key presses the first 100 fill the field and the other 20 are
                  // dropped.
                  QTest::keyClicks(p.passwort, QString(120, u'x'));
                  p.BitBtn1->click();
              }),
              std::string(100, 'x'));

    // "Abbruch", the close box and "Ok" on an empty field give nothing.
    EXPECT_EQ(ask([](TPasswortabfrage& p) {
                  QTest::keyClicks(p.passwort, QStringLiteral("Geheim"));
                  p.BitBtn3->click();
              }),
              "");
    EXPECT_EQ(ask([](TPasswortabfrage& p) {
                  QTest::keyClicks(p.passwort, QStringLiteral("Geheim"));
                  p.close();
              }),
              "");
    EXPECT_EQ(ask([](TPasswortabfrage& p) { p.BitBtn1->click(); }), "");
    EXPECT_TRUE(prompt->passwort->text().isEmpty());
}

TEST_F(PromptTest, ShowingEmptiesTheFieldAndTheLastAnswer) {
    // Both places are given old text, so finding them empty in the script shows that the showing
    // cleared them.
    passwortEingabe = "alt";
    prompt->passwort->setText(QStringLiteral("alt"));
    bool emptyWhenShown = false;
    ask([&](TPasswortabfrage& p) {
        // Checked while the dialog is open, because clearing on close would look the same
        // afterwards.
        emptyWhenShown = p.passwort->text().isEmpty() && passwortEingabe.empty();
        p.close();
    });
    EXPECT_TRUE(emptyWhenShown);
}

TEST_F(PromptTest, TheCubeTurnsAboutTwoAxesOnlyWhileShown) {
    TCubeSpin& cube = *prompt->CubeSpin1;
    EXPECT_FALSE(cube.isSpinning());
    bool spinningWhileShown = false;
    ask([&](TPasswortabfrage& p) {
        spinningWhileShown = p.CubeSpin1->isSpinning();
        p.close();
    });
    EXPECT_TRUE(spinningWhileShown);
    EXPECT_FALSE(cube.isSpinning());

    // Read after the spinning has stopped, so the difference below comes from step() alone.
    const double x = cube.angleX();
    const double y = cube.angleY();
    // The size stays the same for both grabs, so the images can differ only in what is drawn.
    cube.resize(64, 64);
    const QImage before = cube.grab().toImage();
    cube.step();
    EXPECT_NE(cube.angleX(), x);
    EXPECT_NE(cube.angleY(), y);
    const QImage after = cube.grab().toImage();
    EXPECT_NE(before, after);
    // The angles have to wrap below 360. Steps of 0.36 degrees or more add up to a full turn
    // within these 1000 rounds.
    for (int i = 0; i < 1000; ++i) {
        cube.step();
        ASSERT_GE(cube.angleX(), 0.0);
        ASSERT_LT(cube.angleX(), 360.0);
        ASSERT_LT(cube.angleY(), 360.0);
    }
}

} // namespace
} // namespace bildax::shell
