// The whole program started on a temporary program folder.
#include "app/startup.h"
#include "dblink/window/database_commands.h"
#include "dblink/window/tdatabaseinfo.h"
#include "platform/dock/folder_edit.h"
#include "platform/fximage/fx_image.h"
#include "platform/uucode/uucode_loader.h"
#include "shell/program.h"
#include "shell/segment_gauge.h"
#include "shell/splash.h"
#include "support/scripted_interaction.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <typeindex>

namespace bildax::shell {
namespace {

// Each test gets a fresh folder and a fresh record of messages and dialogs. The Program objects
// are locals of the test bodies, so they are destroyed before these members: the folder still
// exists while a program ends and writes its files, and the messages can still be read afterwards.
class ProgramTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    std::string folder() const { return dir.path().toStdString(); }
};

// A window of its own class for each N, made later than its turn; making it
// is logged.
template <int N> struct Late : QDialog {
    // The form becomes the Qt parent, which is what lets dialogsOf() count the window among the
    // form's direct children.
    explicit Late(TSDIAppForm& f) : QDialog(&f) {}
};

// The type index, the third value, names the window's class before any window exists, so
// dialog<Late<N>>() can find the entry and make it on demand. An entry with a factory but no type
// index is made during start() instead. The factory keeps a reference to log and the bare name
// pointer, so log must be declared before the Program and name must be a literal.
template <int N> FormEntry late(const char* name, std::vector<std::string>& log) {
    return {name,
            [&log, name](TSDIAppForm& f) -> std::unique_ptr<QWidget> {
                log.push_back(name);
                return std::make_unique<Late<N>>(f);
            },
            std::type_index(typeid(Late<N>))};
}

// Only direct children count, so a dialog nested inside another window would not change the
// numbers the tests compare.
std::vector<QDialog*> dialogsOf(TSDIAppForm& form) {
    const QList<QDialog*> found = form.findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

// The inner block ends the program before the ini file is read again, so the last checks see what
// reached the disk and not what the running program still holds. The folder is passed with a
// trailing slash here, yet the ini path must come out with a single one.
TEST_F(ProgramTest, StartsShowsAndEndsOnItsFolder) {
    {
        Program program(StartValues{folder() + "/", ""}, app::startTable());
        ASSERT_TRUE(program.start());
        EXPECT_FALSE(uucode::uudecodeAvailable()); // none beside it: silently absent
        EXPECT_EQ(program.splash(), nullptr);
        TSDIAppForm* form = program.mainWindow();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("BILDAX 1.2"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("BILDAX 1.2"));
        EXPECT_EQ(program.iniDatei().fileName(), folder() + "/pikt12.ini");
        EXPECT_EQ(form->slideverz->text().toStdString(), folder() + "/");
        form->close();
        EXPECT_EQ(program.run(), 0); // the loop does not start for a closed window
    }
    EXPECT_EQ(IniFile(folder() + "/pikt12.ini").ReadString("Slideshow", "Initial", ""),
              folder() + "/");
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProgramTest, BindsTheUudecodingLibraryFromItsFolderUntilItEnds) {
    const QString built = qEnvironmentVariable("BILDAX_BIN_DIR") + QStringLiteral("/libuucode.so");
    // The copy has to be in place before start(), because the library is looked for in the program
    // folder while the program starts. Leaving the inner block must release it again, which the
    // check after the block shows.
    ASSERT_TRUE(QFile::copy(built, dir.filePath(QStringLiteral("libuucode.so"))));
    {
        Program program(StartValues{folder(), ""}, app::startTable());
        ASSERT_TRUE(program.start());
        EXPECT_TRUE(uucode::uudecodeAvailable());
        program.mainWindow()->close();
    }
    EXPECT_FALSE(uucode::uudecodeAvailable());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The picture's path takes the place of the first command line parameter. The history list and the
// ini entry are read after the program has been destroyed, so both must have been written by then.
TEST_F(ProgramTest, ShowsThePictureGivenAsFirstParameterAndRemembersIt) {
    const std::string sample =
        qEnvironmentVariable("BILDAX_SOURCE_DIR").toStdString() + "/samples/beispiel.jpg";
    {
        Program program(StartValues{folder(), sample}, app::startTable());
        ASSERT_TRUE(program.start());
        TSDIAppForm* form = program.mainWindow();
        EXPECT_EQ(form->bild.dibBreite, 800);
        EXPECT_EQ(form->bild.dibHoehe, 600);
        EXPECT_EQ(form->bild.aktDateiname, sample);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("100% von beispiel.jpg"));
        EXPECT_EQ(form->Image->Effect(), 41); // the design's effect: none is chosen
        EXPECT_TRUE(form->button("OpenBtn").isEnabled());
        form->close();
    }
    // Read as raw bytes, so the comparison covers the carriage return and line feed that end the
    // entry.
    std::ifstream history(folder() + "/pikt11.lst", std::ios::binary);
    const std::string lines{std::istreambuf_iterator<char>(history), {}};
    EXPECT_EQ(lines, sample + "\r\n");
    EXPECT_EQ(IniFile(folder() + "/pikt12.ini").ReadString("letzte Dateien", "F0", ""), sample);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Each factory logs its name with the gauge value it finds, which shows the order of windows and
// gauge steps in one list. A and C see 0 because the first group is not finished; D then sees 15
// and E sees 25. B has an empty factory: it makes no window and is missing from formNames(), but
// does not stop the start.
TEST_F(ProgramTest, WindowsAreCreatedInTableOrderWithTheGaugeAfterEachGroup) {
    struct Probe : QDialog {
        explicit Probe(TSDIAppForm& f) : QDialog(&f) {}
    };
    std::vector<std::string> log;
    // Set only after the Program is constructed, which is early enough: the factories that read it
    // run inside start(), while the splash window still exists.
    Program* running = nullptr;
    auto probe = [&](const char* name) {
        return FormFactory([&, name](TSDIAppForm& f) -> std::unique_ptr<QWidget> {
            log.push_back(std::string(name) + "@" +
                          std::to_string(running->splash()->splashgauge->value()));
            return std::make_unique<Probe>(f);
        });
    };
    StartTable table;
    table.attachParts = [&](TSDIAppForm&) { log.push_back("parts"); };
    table.forms = {{{{"A", probe("A")}, {"B", {}}, {"C", probe("C")}}, 15},
                   {{{"D", probe("D")}}, 25},
                   {{{"E", probe("E")}}, 100}};
    Program program(StartValues{folder(), ""}, table);
    running = &program;
    ASSERT_TRUE(program.start());
    const std::vector<std::string> expected = {"parts", "A@0", "C@0", "D@15", "E@25"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(program.mainWindow()->formNames(), (std::vector<std::string>{"A", "C", "D", "E"}));
    program.mainWindow()->close();
}

// B is the one entry without a type index, so it alone is made inside start() and logs a gauge of
// 0. The other four carry their class and wait, although formNames() already lists all five in
// table order.
TEST_F(ProgramTest, WindowsLeftForLaterAreMadeAtTheirFirstLookupOrAfterTheFirstPaint) {
    std::vector<std::string> log;
    Program* running = nullptr;
    StartTable table;
    table.forms = {{{late<1>("A", log),
                     {"B",
                      [&](TSDIAppForm& f) -> std::unique_ptr<QWidget> {
                          log.push_back("B@" +
                                        std::to_string(running->splash()->splashgauge->value()));
                          return std::make_unique<Late<0>>(f);
                      }},
                     late<2>("C", log)},
                    15},
                   {{late<3>("D", log), late<4>("E", log)}, 100}};
    Program program(StartValues{folder(), ""}, table);
    running = &program;
    ASSERT_TRUE(program.start());
    TSDIAppForm& form = *program.mainWindow();
    EXPECT_EQ(log, std::vector<std::string>{"B@0"}); // only the window made at start
    EXPECT_EQ(form.formNames(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));

    // A lookup makes that window alone, once.
    Late<3>& d = form.dialog<Late<3>>();
    // The second lookup must return the same object, and the log below must still hold a single D.
    EXPECT_EQ(&form.dialog<Late<3>>(), &d);
    EXPECT_EQ(d.parent(), &form);
    EXPECT_EQ(log, (std::vector<std::string>{"B@0", "D"}));

    // After the first paint the others follow in table order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 5; }));
    // D keeps the place its lookup gave it and is not made again when the remaining windows
    // follow; A, C and E come in table order, across the border between the two groups.
    EXPECT_EQ(log, (std::vector<std::string>{"B@0", "D", "A", "C", "E"}));
    EXPECT_EQ(dialogsOf(form).size(), 5u);
    EXPECT_EQ(&form.dialog<Late<3>>(), &d);
    // QMainWindow is the class of no table entry, so the lookup throws instead of returning a
    // reference to nothing.
    EXPECT_THROW(form.dialog<QMainWindow>(), std::logic_error);
    form.close();
}

TEST_F(ProgramTest, WindowsLeftForLaterWaitWhileThePictureComesInThroughItsTransition) {
    std::vector<std::string> log;
    StartTable table;
    table.forms = {{{late<1>("A", log), late<2>("B", log)}, 100}};
    Program program(StartValues{folder(), ""}, table);
    ASSERT_TRUE(program.start());
    TSDIAppForm& form = *program.mainWindow();
    // A picture coming in before the first paint, as the first parameter's
    // does; its transition lasts until the test ends it.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    // Effect and duration are set before the picture, because handing over the picture is what
    // begins the transition.
    form.Image->setEffect(41);
    form.Image->setDuration(600000);
    form.Image->setPicture(picture);
    // Without waiting for the window to appear, an empty log would prove nothing, since the
    // windows would not be due yet. The wait that follows runs the event loop for 300 ms, giving
    // them every chance to be made too early.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(300);
    EXPECT_TRUE(log.empty());

    // A lookup still makes its window at once.
    form.dialog<Late<2>>();
    EXPECT_EQ(log, std::vector<std::string>{"B"});

    // The shorter duration acts on the transition already running. The window left over, A, may
    // then be made; B exists from its lookup and is not made twice.
    form.Image->setDuration(1); // the transition is over
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 2; }));
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
    form.close();
}

TEST_F(ProgramTest, WindowsLeftForLaterWaitWhileWorkOnThePictureLetsEventsRun) {
    std::vector<std::string> log;
    StartTable table;
    table.forms = {{{late<1>("A", log)}, 100}};
    Program program(StartValues{folder(), ""}, table);
    ASSERT_TRUE(program.start());
    TSDIAppForm& form = *program.mainWindow();
    {
        // The block sets how long the work lasts: the windows may be made only after this object
        // is destroyed. It needs a name, since an unnamed temporary would end the work on the same
        // line.
        const PictureWork::Scope work(form.work());
        // The work lets events run, as an open's progress does.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(300);
        EXPECT_TRUE(log.empty());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 1; }));
    form.close();
}

// The failing entry carries a type index, so it is left for later and start() still succeeds. The
// exception comes while events run: it closes the main window, shows its text once and turns the
// result of run() into 1, where a normal close gives 0. A is logged because it precedes the
// failing entry.
TEST_F(ProgramTest, AWindowMadeAfterTheFirstPaintThatFailsEndsTheProgramWithAMessage) {
    std::vector<std::string> log;
    StartTable table;
    table.forms = {{{late<1>("A", log),
                     {"Kaputt",
                      [](TSDIAppForm&) -> std::unique_ptr<QWidget> {
                          throw std::runtime_error("Fenster Kaputt fehlt");
                      },
                      std::type_index(typeid(Late<2>))}},
                    100}};
    Program program(StartValues{folder(), ""}, table);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !program.mainWindow()->isVisible(); }));
    EXPECT_EQ(log, std::vector<std::string>{"A"});
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Fenster Kaputt fehlt")});
    EXPECT_EQ(program.run(), 1);
}

TEST_F(ProgramTest, TheRealTableMakesAtStartOnlyTheWindowThatServesATopic) {
    Program program(StartValues{folder(), ""}, app::startTable());
    ASSERT_TRUE(program.start());
    TSDIAppForm& form = *program.mainWindow();
    // Taken straight after start(), before the test lets any events run, so only windows made
    // inside start() can be in the list. Waiting below then brings the count to 26, one dialog for
    // each name in formNames().
    const std::vector<QDialog*> atStart = dialogsOf(form);
    ASSERT_EQ(atStart.size(), 1u);
    EXPECT_EQ(atStart.front()->objectName(), QStringLiteral("suchen"));
    EXPECT_EQ(form.formNames().size(), 26u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogsOf(form).size() == 26; }));
    form.close();
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProgramTest, ADatabaseAnswerBeforeTheFirstPaintFindsItsDialog) {
    Program program(StartValues{folder(), ""}, app::startTable());
    ASSERT_TRUE(program.start());
    TSDIAppForm& form = *program.mainWindow();
    QString shownVolume;
    // The handler must be registered before the command is sent, because the dialog is shown while
    // the command executes. The text is copied out inside the handler, while the dialog is certain
    // to exist. The cast is unchecked and relies on the dialog name to pick the right class.
    ui.onDialog(QStringLiteral("Tdatabaseinfo"), [&](QDialog& d) {
        shownVolume = static_cast<dblink::Tdatabaseinfo&>(d).edit("Editvolume").text();
    });
    // As the bus delivers it: the execute of the viewer's topic.
    form.part<dblink::DatabaseCommands>()->BILDAX12ExecuteMacro(
        {"INFO", "Volume 7", "/archiv", "hund.jpg"});
    EXPECT_EQ(ui.dialogsShown(), QStringList{QStringLiteral("Tdatabaseinfo")});
    EXPECT_EQ(shownVolume, QStringLiteral("Volume 7"));
    form.close();
}

// Only the table is read; no program is started. The values rise to 100, so the gauge is full
// after the last group, and the first and last class names pin both ends of the order.
TEST_F(ProgramTest, TheRealTableStepsTheGaugeAsDesigned) {
    const StartTable table = app::startTable();
    std::vector<int> gauges;
    for (const FormGroup& g : table.forms) {
        gauges.push_back(g.gauge);
    }
    EXPECT_EQ(gauges, (std::vector<int>{15, 25, 35, 50, 62, 75, 90, 100}));
    EXPECT_STREQ(table.forms.at(0).forms.at(0).className, "TAboutBox");
    EXPECT_STREQ(table.forms.back().forms.back().className, "TOptiondlg");
}

// This entry has no type index, so its factory runs inside start(). The failure therefore makes
// start() return false and leaves neither splash nor main window behind, unlike a failure after
// the first paint, which is reported through run().
TEST_F(ProgramTest, AWindowThatCannotBeCreatedEndsTheStartWithAMessage) {
    const FormFactory broken = [](TSDIAppForm&) -> std::unique_ptr<QWidget> {
        throw std::runtime_error("Fenster Kaputt fehlt");
    };
    StartTable table;
    table.forms = {FormGroup{{FormEntry{"Kaputt", broken}}, 15}};
    Program program(StartValues{folder(), ""}, table);
    EXPECT_FALSE(program.start());
    EXPECT_EQ(program.splash(), nullptr);
    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Fenster Kaputt fehlt")});
}

// Argument 0 is the program's own path and is skipped; arguments after the first parameter are
// ignored. The root folder "/" is turned into an empty string so that appending "/pikt12.ini"
// gives one slash and not two.
TEST(StartValues, ProgramFolderAndFirstParameter) {
    StartValues v = app::startValues({QStringLiteral("/opt/bildax/bildax"),
                                      QStringLiteral("/bilder/a.jpg"), QStringLiteral("zwei")},
                                     QStringLiteral("/opt/bildax"));
    EXPECT_EQ(v.programmOrdner, "/opt/bildax");
    EXPECT_EQ(v.ersterParameter, "/bilder/a.jpg");
    v = app::startValues({QStringLiteral("/bildax")}, QStringLiteral("/"));
    EXPECT_EQ(v.programmOrdner, "");
    EXPECT_EQ(v.ersterParameter, "");
    EXPECT_EQ(iniPfadFuer(v.programmOrdner), "/pikt12.ini");
}

} // namespace
} // namespace bildax::shell
