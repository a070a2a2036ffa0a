// The two open roads: dispatch by extension, the file probes' messages, the
// uuencoded and container branches, the transition effect, the File menu's
// open command and the first command-line parameter.
#include "common/colour_offsets.h"
#include "platform/dibqt/dib_qt.h"
#include "platform/fximage/fx_image.h"
#include "platform/uucode/uucode_loader.h"
#include "shell/open/open_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressDialog>

#include <algorithm>
#include <array>
#include <chrono>
#include <fcntl.h>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>

namespace bildax::shell {
namespace {

namespace fs = std::filesystem;
using pictfilter::kTypeBmp;
using pictfilter::kTypeJpeg;
using pictfilter::kTypePng;

enum class Inhalt { Jpeg, Png, Bmp, FfD8, Leer, Fehlt, Kaputt, Text };
enum class Strasse { Benutzer, Still };
enum class Ausgang {
    Gezeigt,     // imported and shown, remembered in both lists
    Gescheitert, // the import was tried: names and caption are the file's, the picture stays
    Unberuehrt,  // no branch took the file: nothing changed
};

void make(const std::string& name, Inhalt inhalt) {
    fs::create_directories(fs::path(name).parent_path());
    switch (inhalt) {
    case Inhalt::Jpeg:
        writePicture(name, kTypeJpeg);
        break;
    case Inhalt::Png:
        writePicture(name, kTypePng);
        break;
    case Inhalt::Bmp:
        writePicture(name, kTypeBmp);
        break;
    case Inhalt::FfD8:
        test::writeFile(name, "\xFF\xD8");
        break;
    case Inhalt::Leer:
        test::writeFile(name, "");
        break;
    case Inhalt::Fehlt:
        break;
    case Inhalt::Kaputt: // a PNG cut off inside its header
        writePicture(name, kTypePng);
        fs::resize_file(name, 30);
        break;
    case Inhalt::Text:
        test::writeFile(name, "kein Bild\n");
        break;
    }
}

TEST_F(OpenRoadsTest, TheRoadsDispatchByExtensionAndReportAsTheyShould) {
    struct Case {
        const char* name;
        Inhalt inhalt;
        Strasse strasse;
        const char* message; // nullptr: none
        Ausgang ausgang;
    };
    using enum Inhalt;
    using enum Ausgang;
    const Case cases[] = {
        {"bild.jpg", Jpeg, Strasse::Benutzer, nullptr, Gezeigt},
        {"BILD.JPG", Jpeg, Strasse::Benutzer, nullptr, Gezeigt},
        {"Bild.Jpg", Jpeg, Strasse::Benutzer, nullptr, Gezeigt},
        {"bild.bmp", Bmp, Strasse::Still, nullptr, Gezeigt},
        {"bild", Bmp, Strasse::Benutzer, nullptr, Unberuehrt},
        {"a.b/bild", Bmp, Strasse::Benutzer, nullptr, Unberuehrt},
        {"a.b/bild", Bmp, Strasse::Still, nullptr, Unberuehrt},
        {"bild.txt", Text, Strasse::Benutzer, nullptr, Unberuehrt},
        // No uuencoded branch on the quiet road.
        {"bild.uue", Text, Strasse::Still, nullptr, Unberuehrt},
        // ".JP" occurs in the list, so the library decides: it knows no such type.
        {"bild.JP", Jpeg, Strasse::Benutzer, "Unbekannter Dateityp", Gescheitert},
        {"bild.JP", Jpeg, Strasse::Still, nullptr, Gescheitert},
        // Names ending in .jpeg are not probed: the contents decide.
        {"bild.jpeg", Png, Strasse::Benutzer, nullptr, Gezeigt},
        {"bild.jpg", Png, Strasse::Benutzer, "Unbekannter Typ bei JPEG", Gescheitert},
        {"bild.jpg", FfD8, Strasse::Benutzer, "Unbekannter Typ bei JPEG", Gescheitert},
        {"bild.jpg", FfD8, Strasse::Still, nullptr, Gescheitert},
        {"bild.jpg", Leer, Strasse::Benutzer, "Datei nicht vorhanden oder leer..", Gescheitert},
        {"fehlt.png", Fehlt, Strasse::Benutzer, "Datei nicht vorhanden oder leer..", Gescheitert},
        {"fehlt.png", Fehlt, Strasse::Still, nullptr, Gescheitert},
        {"kaputt.png", Kaputt, Strasse::Benutzer, "Fehler beim Laden ", Gescheitert},
        {"kaputt.png", Kaputt, Strasse::Still, "Fehler beim Laden ", Gescheitert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.strasse == Strasse::Still ? " (quiet)" : ""));
        test::ScriptedInteraction ui;
        TSDIAppForm& f = createPartsShown();
        const std::string name = file(c.name);
        make(name, c.inhalt);
        const std::string before = file("vorher.bmp");
        setPictures(f, testDib(3, 3), testDib(2, 2));
        f.bild.aktDateiname = before;
        f.bild.letzterDateiname = before;
        const mem::Handle shown = f.bild.aktDib;
        const mem::Handle undo = f.bild.undoDib;
        const QString caption = f.windowTitle();

        if (c.strasse == Strasse::Benutzer) {
            spiele(name);
        } else {
            zeige(name);
        }

        EXPECT_EQ(ui.messages(),
                  c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(f.bild.undoDib, undo); // an open never touches the undo copy
        const std::vector<std::string>& history = listen().fileliste().entries();
        switch (c.ausgang) {
        case Gezeigt:
            EXPECT_NE(f.bild.aktDib, shown);
            EXPECT_EQ(f.bild.dibBreite, 6);
            EXPECT_EQ(f.bild.aktDateiname, name);
            EXPECT_TRUE(f.windowTitle().endsWith(
                QString::fromStdString(fs::path(name).filename().string())));
            EXPECT_EQ(history, std::vector<std::string>{name});
            EXPECT_EQ(listen().recent().entries(), std::vector<std::string>{name});
            break;
        case Gescheitert:
            EXPECT_EQ(f.bild.aktDib, shown);
            EXPECT_EQ(f.bild.aktDateiname, name);
            EXPECT_EQ(f.bild.letzterDateiname, name); // a Save now writes to that name
            EXPECT_TRUE(history.empty());
            EXPECT_TRUE(listen().recent().entries().empty());
            break;
        case Unberuehrt:
            EXPECT_EQ(f.bild.aktDib, shown);
            EXPECT_EQ(f.bild.aktDateiname, before);
            EXPECT_EQ(f.windowTitle(), caption);
            EXPECT_TRUE(history.empty());
            break;
        }
        form->close();
        form.reset();
        emptyFolder();
    }
}

// Writes a uuencoded file of `data` whose "begin" line names `name`.
void writeUuencoded(const std::string& file, const std::string& name, const std::string& data) {
    const auto digit = [](unsigned v) { return static_cast<char>(v == 0 ? '`' : v + 32); };
    std::string text = "begin 644 " + name + "\n";
    for (std::size_t line = 0; line < data.size(); line += 45) {
        const std::size_t n = std::min<std::size_t>(45, data.size() - line);
        text += digit(static_cast<unsigned>(n));
        for (std::size_t i = 0; i < n; i += 3) {
            unsigned group = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t at = line + i + k;
                group = group << 8 | (at < line + n ? static_cast<unsigned char>(data[at]) : 0u);
            }
            for (int shift = 18; shift >= 0; shift -= 6) {
                text += digit(group >> shift & 63);
            }
        }
        text += "\n";
    }
    test::writeFile(file, text + "`\nend\n");
}

// Binds the uudecoding library built beside the program for one test.
struct UudecodeBound {
    UudecodeBound() {
        if (!uucode::uucode_laden(qEnvironmentVariable("BILDAX_BIN_DIR").toStdString())) {
            throw std::runtime_error("libuucode.so not found in BILDAX_BIN_DIR");
        }
    }
    ~UudecodeBound() { uucode::uucode_entladen(); }
    UudecodeBound(const UudecodeBound&) = delete;
    UudecodeBound& operator=(const UudecodeBound&) = delete;
};

TEST_F(OpenRoadsTest, UuencodedFilesAreDecodedBesideThemAndTheirPictureShown) {
    TSDIAppForm& f = createPartsShown();
    const std::string bmp = file("quelle.bmp");
    writePicture(bmp, kTypeBmp, 5, 3);
    const std::string picture = test::readFile(bmp);
    fs::create_directories(file("post"));
    writeUuencoded(file("post/bild.uue"), "x.bmp", picture);
    // A name with folders is cut to its last part: nothing lands outside.
    writeUuencoded(file("post/pfad.uue"), "../aussen/y.bmp", picture);
    writeUuencoded(file("post/kaputt.uue"), "z.bmp", picture);
    std::string damaged = test::readFile(file("post/kaputt.uue"));
    damaged.erase(damaged.find("`\nend"));
    test::writeFile(file("post/kaputt.uue"), damaged);
    test::writeFile(file("post/BILD.UUE"), test::readFile(file("post/bild.uue")));

    // Without the library: the message, and nothing is decoded.
    ASSERT_FALSE(uucode::uudecodeAvailable());
    spiele(file("post/bild.uue"));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Fehler bei UUDecode")});
    EXPECT_FALSE(fs::exists(file("post/x.bmp")));
    EXPECT_EQ(f.bild.aktDib, 0u);

    const UudecodeBound bound;
    spiele(file("post/bild.uue"));
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(f.bild.dibBreite, 5);
    EXPECT_EQ(f.bild.aktDateiname, file("post/x.bmp"));
    EXPECT_EQ(test::readFile(file("post/x.bmp")), picture); // the decoded file stays

    spiele(file("post/pfad.uue"));
    EXPECT_EQ(f.bild.aktDateiname, file("post/y.bmp"));
    EXPECT_TRUE(fs::exists(file("post/y.bmp")));
    EXPECT_FALSE(fs::exists(file("aussen")));

    fs::remove(file("post/x.bmp"));
    spiele(file("post/BILD.UUE"));
    EXPECT_EQ(f.bild.aktDateiname, file("post/x.bmp"));

    const mem::Handle shown = f.bild.aktDib;
    spiele(file("post/kaputt.uue"));
    EXPECT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages().back(), QStringLiteral("Fehler bei UUDecode"));
    EXPECT_FALSE(fs::exists(file("post/z.bmp")));
    EXPECT_EQ(f.bild.aktDib, shown);
    EXPECT_EQ(f.bild.aktDateiname, file("post/x.bmp"));

    const std::vector<std::string> remembered = {file("post/x.bmp"), file("post/y.bmp")};
    EXPECT_EQ(listen().fileliste().entries(), remembered);
}

TEST_F(OpenRoadsTest, AUuencodedFileAsksBeforeReplacingADifferentFile) {
    TSDIAppForm& f = createPartsShown();
    const std::string neu = file("neu.bmp");
    const std::string alt = file("alt.bmp");
    writePicture(neu, kTypeBmp, 5, 3);
    writePicture(alt, kTypeBmp, 7, 2);
    const std::string neuBytes = test::readFile(neu);
    const std::string altBytes = test::readFile(alt);
    fs::create_directories(file("post"));
    writeUuencoded(file("post/bild.uue"), "x.bmp", neuBytes);
    test::writeFile(file("post/x.bmp"), altBytes);
    const UudecodeBound bound;
    const QString frage = QStringLiteral("Die Datei %1 existiert bereits. Überschreiben?")
                              .arg(file("post/x.bmp").c_str());
    const auto postEntries = [this] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(file("post"))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    };
    const std::set<std::string> both = {"bild.uue", "x.bmp"};

    // Nein: nothing changes, nothing is shown or remembered.
    ui.answerQuestion(ui::Answer::Nein);
    spiele(file("post/bild.uue"));
    EXPECT_EQ(ui.questions(), QStringList{frage});
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(test::readFile(file("post/x.bmp")), altBytes);
    EXPECT_EQ(postEntries(), both);
    EXPECT_EQ(f.bild.aktDib, 0u);
    EXPECT_TRUE(listen().fileliste().entries().empty());

    // Ja: the decoded file replaces the old one and is shown.
    ui.answerQuestion(ui::Answer::Ja);
    spiele(file("post/bild.uue"));
    EXPECT_EQ(ui.questions().size(), 2);
    EXPECT_EQ(test::readFile(file("post/x.bmp")), neuBytes);
    EXPECT_EQ(postEntries(), both);
    EXPECT_EQ(f.bild.dibBreite, 5);
    EXPECT_EQ(f.bild.aktDateiname, file("post/x.bmp"));

    // The same bytes: opened without a question.
    spiele(alt);
    ASSERT_EQ(f.bild.dibBreite, 7);
    spiele(file("post/bild.uue"));
    EXPECT_EQ(ui.questions().size(), 2);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(f.bild.dibBreite, 5);

    // The settings file in the program folder is asked about as well.
    writeIni("[Misc]\nEffekte=1\n");
    const std::string ini = test::readFile(iniPath());
    writeUuencoded(file("einstellungen.uue"), "pikt12.ini", "[Misc]\nEffekte=0\n");
    ui.answerQuestion(ui::Answer::Nein);
    spiele(file("einstellungen.uue"));
    EXPECT_EQ(
        ui.questions().back(),
        QStringLiteral("Die Datei %1 existiert bereits. Überschreiben?").arg(iniPath().c_str()));
    EXPECT_EQ(test::readFile(iniPath()), ini);
}

TEST_F(OpenRoadsTest, ALongBeginLineNamesTheSameFileInTheQuestionAndOnDisk) {
    TSDIAppForm& f = createPartsShown();
    const std::string neu = file("neu.bmp");
    writePicture(neu, kTypeBmp, 5, 3);
    const std::string alt = file("alt.bmp");
    writePicture(alt, kTypeBmp, 7, 2);
    fs::create_directories(file("post"));
    // A "begin" line of 10,000 bytes whose name stands at its end.
    const std::string written = std::string(9985, '/') + "x.bmp";
    ASSERT_EQ(("begin 644 " + written).size(), 10000u);
    writeUuencoded(file("post/bild.uue"), written, test::readFile(neu));
    test::writeFile(file("post/x.bmp"), test::readFile(alt));
    const UudecodeBound bound;

    ui.answerQuestion(ui::Answer::Ja);
    spiele(file("post/bild.uue"));
    EXPECT_EQ(ui.questions(), QStringList{QStringLiteral("Die Datei %1 existiert bereits. "
                                                         "Überschreiben?")
                                              .arg(file("post/x.bmp").c_str())});
    EXPECT_EQ(test::readFile(file("post/x.bmp")), test::readFile(neu));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(f.bild.dibBreite, 5);
    EXPECT_EQ(f.bild.aktDateiname, file("post/x.bmp"));
}

TEST_F(OpenRoadsTest, OnlyTheUsersRoadResetsCropAndColourOffsets) {
    TSDIAppForm& f = createPartsShown();
    const auto setAll = [&f] {
        rgbDelta = {5, -6, 7};
        hellDelta = 9;
        f.bild.clipStart = {1, 2};
        f.bild.clipEnde = {30, 40};
        f.clips->setText(QStringLiteral("[1,2 x 30,40]"));
    };
    setAll();
    zeige(file("nichts.txt"));
    EXPECT_EQ(rgbDelta, (std::array<int, 3>{5, -6, 7}));
    EXPECT_EQ(hellDelta, 9);
    EXPECT_EQ(f.bild.clipEnde, (Point{30, 40}));

    // Reset before anything else, also for a file that no branch takes.
    spiele(file("nichts.txt"));
    EXPECT_EQ(rgbDelta, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(hellDelta, 0);
    EXPECT_EQ(f.bild.clipStart, Point{});
    EXPECT_EQ(f.bild.clipEnde, Point{});
    EXPECT_EQ(f.clips->text(), QStringLiteral("[0,0 x 0,0]"));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OpenRoadsTest, TheQuietRoadChoosesTheEffectFromTheSettings) {
    TSDIAppForm& f = createPartsShown();
    std::set<int> effects;
    f.zufall().seed(1);
    for (int i = 0; i < 1000; ++i) {
        f.Image->setEffect(41);
        zeige(file("nichts.txt"));
        effects.insert(f.Image->Effect());
    }
    EXPECT_EQ(*effects.begin(), 0);
    EXPECT_EQ(*effects.rbegin(), 39);
    EXPECT_EQ(effects.size(), 40u);

    writeIni("[Misc]\nEffekte=1\n");
    zeige(file("nichts.txt"));
    EXPECT_EQ(f.Image->Effect(), 0);
    // The user's road itself leaves the effect as it is.
    f.Image->setEffect(17);
    writeIni("");
    spiele(file("nichts.txt"));
    EXPECT_EQ(f.Image->Effect(), 17);
    // Asked to, the quiet road keeps the effect (a script's own).
    f.Image->setEffect(23);
    EXPECT_TRUE(open().openQuietly(file("nichts.txt"), OpenRoads::Effect::Keep));
    EXPECT_EQ(f.Image->Effect(), 23);
}

TEST_F(OpenRoadsTest, TheOpenCommandAsksWithTheImportPatternsAndOpensLocked) {
    TSDIAppForm& f = createPartsShown();
    const std::string name = file("BILD.BMP");
    writePicture(name, kTypeBmp);
    rgbDelta = {1, 2, 3};
    hellDelta = 4;
    f.Image->setEffect(41);

    ui.answerFile(QString()); // cancelled
    f.action("OpenItem").trigger();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    const ui::FileRequest& request = ui.fileRequests().front();
    // The importable patterns are the filter's first entry, with which the
    // dialog starts; the name field is left empty.
    EXPECT_TRUE(request.fileName.isEmpty());
    EXPECT_TRUE(request.filter.startsWith(QStringLiteral("Dateien|*.BMP;*.bmp;")));
    EXPECT_TRUE(
        ui::qtFileFilter(request.filter).startsWith(QStringLiteral("Dateien (*.BMP *.bmp ")));
    EXPECT_TRUE(request.filter.endsWith(
        QStringLiteral("|UUEncoded|*.uue;*.UUE|BXCRYPT Dateien|*.bxy;*.BXY|")));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("jpg"));
    // The offsets are cleared before the dialog runs; nothing else happens.
    EXPECT_EQ(rgbDelta, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(hellDelta, 0);
    EXPECT_EQ(f.Image->Effect(), 41);
    EXPECT_EQ(f.bild.aktDib, 0u);

    // The gate's prompt runs inside the open: the window is locked there.
    writeIni("[DDE]\nSuchen=geheim\n");
    form->part<Zugang>()->einrichten();
    bool lockedWhileAsked = false;
    ui.onDialog(QStringLiteral("TPasswortabfrage"), [&](QDialog& d) {
        lockedWhileAsked = !f.button("OpenBtn").isEnabled();
        auto& prompt = static_cast<TPasswortabfrage&>(d);
        QTest::keyClicks(prompt.passwort, QStringLiteral("geheim"));
        prompt.BitBtn1->click();
    });
    ui.answerFile(QString::fromStdString(name));
    f.button("OpenBtn").click();
    EXPECT_TRUE(lockedWhileAsked);
    EXPECT_TRUE(f.button("OpenBtn").isEnabled());
    EXPECT_NE(f.bild.aktDib, 0u);
    EXPECT_EQ(f.bild.aktDateiname, name);
    EXPECT_LE(f.Image->Effect(), 39);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OpenRoadsTest, ImportFlagsComeFromTheSettings) {
    TSDIAppForm& f = createPartsShown();
    const std::string jpeg = file("bild.jpg");
    writePicture(jpeg, kTypeJpeg, 16, 16);
    int progressDialogs = 0;
    struct Watch : QObject {
        int& count;
        explicit Watch(int& c) : count(c) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched)) {
                ++count;
            }
            return false;
        }
    } watch(progressDialogs);
    qApp->installEventFilter(&watch);

    // Defaults: no progress display, JPEGs in true colour.
    spiele(jpeg);
    EXPECT_EQ(f.bild.dibFarbtiefe, 24);
    EXPECT_EQ(progressDialogs, 0);

    writeIni("[Import]\nNogauge=0\n[JPEG]\nDither=0\n");
    spiele(jpeg);
    EXPECT_EQ(f.bild.dibFarbtiefe, 8); // dithered to 256 colours
    EXPECT_EQ(progressDialogs, 1);
    EXPECT_EQ(f.findChildren<QProgressDialog*>().size(), 0); // gone after the load
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OpenRoadsTest, TheContainerBranchMarksTheReadingAndAlwaysClearsTheMark) {
    TSDIAppForm& f = createPartsShown();
    const std::string picture = file("innen.bmp");
    writePicture(picture, kTypeBmp);
    const std::string container = file("urlaub.BXY");
    std::vector<std::string> seen;
    open().setContainerReader([&](const std::string& name) {
        seen.push_back(name);
        EXPECT_TRUE(open().ausContainer());
        EXPECT_EQ(open().containerDateiname(), container);
        spiele(picture);
        EXPECT_FALSE(open().ausContainer()); // the import has taken it
    });
    spiele(container);
    EXPECT_EQ(seen, std::vector<std::string>{container});
    EXPECT_FALSE(open().ausContainer());
    EXPECT_EQ(listen().fileliste().entries(), std::vector<std::string>{container});

    // A reading that fails before the import, even by throwing, leaves the
    // mark cleared: the next picture is remembered under its own name.
    open().setContainerReader([](const std::string&) { throw std::runtime_error("kaputt"); });
    EXPECT_THROW(zeige(file("zwei.bxy")), std::runtime_error);
    EXPECT_FALSE(open().ausContainer());
    spiele(picture);
    EXPECT_EQ(listen().fileliste().entries(), (std::vector<std::string>{container, picture}));

    // A container inside a container is remembered under the outer name.
    const std::string inner = file("inner.bxy");
    open().setContainerReader(
        [&](const std::string& name) { spiele(name == inner ? file("innen.BMP") : inner); });
    writePicture(file("innen.BMP"), kTypeBmp);
    spiele(file("aussen.bxy"));
    EXPECT_EQ(listen().fileliste().entries().back(), file("aussen.bxy"));
    EXPECT_EQ(open().containerDateiname(), file("aussen.bxy"));

    // Without a reader the branch does nothing.
    open().setContainerReader({});
    spiele(file("drei.bxy"));
    EXPECT_EQ(f.bild.aktDateiname, file("innen.BMP"));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OpenRoadsTest, TheFirstParameterOpensAfterTheListsInsideTheLock) {
    const std::string name = file("start.bmp");
    writePicture(name, kTypeBmp);
    test::writeFile(file("pikt11.lst"), "/bilder/alt.bmp\r\n");
    writeIni("[DDE]\nSuchen=geheim\n");
    bool lockedWhileAsked = false;
    ui.onDialog(QStringLiteral("TPasswortabfrage"), [&](QDialog& d) {
        lockedWhileAsked = !form->button("OpenBtn").isEnabled();
        auto& prompt = static_cast<TPasswortabfrage&>(d);
        QTest::keyClicks(prompt.passwort, QStringLiteral("geheim"));
        prompt.BitBtn1->click();
    });
    // Given relative to the start folder, remembered with its full name.
    const fs::path start = fs::current_path();
    fs::current_path(folder());
    createParts("start.bmp");
    form->show();
    fs::current_path(start);

    EXPECT_TRUE(lockedWhileAsked);
    EXPECT_TRUE(form->button("OpenBtn").isEnabled());
    EXPECT_EQ(form->bild.aktDateiname, name);
    EXPECT_EQ(form->Image->Effect(), 41); // as designed: no effect is chosen
    EXPECT_EQ(listen().fileliste().entries(), (std::vector<std::string>{"/bilder/alt.bmp", name}));
    EXPECT_EQ(listen().recent().entries(), std::vector<std::string>{name});
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Gives the file other pixels but keeps its inode, size and modification
// time: only a picture read before shows the old ones.
void changePixelsKeepingTheFile(const std::string& name) {
    struct stat before {};
    ASSERT_EQ(::stat(name.c_str(), &before), 0);
    std::string bytes = test::readFile(name);
    for (std::size_t i = 54; i < bytes.size(); ++i) { // behind the BMP headers
        bytes[i] = static_cast<char>(~bytes[i]);
    }
    test::writeFile(name, bytes);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
}

TEST_F(OpenRoadsTest, TheFirstFileReadAheadIsWhatItsOpenShowsOrIsFreed) {
    const std::string name = file("start.bmp");
    writePicture(name, kTypeBmp);
    // Read ahead under the parameter as given, relative to the start folder.
    const fs::path start = fs::current_path();
    fs::current_path(folder());
    createParts("start.bmp");
    OpenRoads::readAheadFirstFile("start.bmp", form->iniDatei());
    for (int i = 0; i < 10000 && mem::GlobalLiveCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(mem::GlobalLiveCount(), 1u); // read and decoded
    changePixelsKeepingTheFile(name);
    form->show();
    fs::current_path(start);
    EXPECT_EQ(form->bild.aktDateiname, name);
    EXPECT_EQ(dib::dibToImage(form->bild.aktDib), testPicture(6, 4)); // what was read ahead
    EXPECT_EQ(mem::GlobalLiveCount(), 1u);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OpenRoadsTest, AFirstFileBehindTheGateIsNotReadAhead) {
    const std::string name = file("start.bmp");
    writePicture(name, kTypeBmp);
    writeIni("[DDE]\nSuchen=geheim\n");
    answerPrompts({}); // cancelled
    createParts(name);
    OpenRoads::readAheadFirstFile(name, form->iniDatei());
    // A reading ahead would have its picture within this time (see above).
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(mem::GlobalLiveCount(), 0u);
    form->show();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(form->bild.aktDib, 0u);
    EXPECT_EQ(mem::GlobalLiveCount(), 0u);
}

} // namespace
} // namespace bildax::shell
