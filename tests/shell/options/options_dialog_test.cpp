// The options dialog: its pages and controls, filling from the settings
// file, writing on OK, cancelling, the popup menu, help, the program chooser
// and the page "Zugang".
#include "common/access_password.h"
#include "options_fixture.h"
#include "platform/ui/colour_box.h"
#include "platform/ui/radio_group.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTest>

#include <filesystem>
#include <sstream>
#include <vector>

namespace bildax::shell {
namespace {

// Checks the options dialog as a round trip: a test writes a settings file, shows the dialog with
// a script that inspects and operates the controls, and reads the file again after closing.
// Expectations inside a script run while the dialog is open, those after showDialog once it has
// closed. The fixture creates the dialog once per test, so several showings share one object and
// can reveal what it keeps or drops. The page names are in tab order, and a tab's index is also
// the index of its page.
const QStringList kPages = {QStringLiteral("DDE"),       QStringLiteral("Misc"),
                            QStringLiteral("Slideshow"), QStringLiteral("Anzeige"),
                            QStringLiteral("Drehen"),    QStringLiteral("Zugang")};

// The lines of a settings file without empty ones.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The carriage return goes before the test for emptiness, so a blank line ending in CR LF
        // is dropped too.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            out.push_back(line);
        }
    }
    return out;
}

// The font colour of a label is the WindowText role of its palette, which is where the chosen
// colour has to arrive.
QColor fontColour(const QLabel& label) { return label.palette().color(QPalette::WindowText); }

// A user's edit of the password field.
void typePassword(TOptiondlg& d, const QString& text) {
    // Key strokes are used because QLineEdit emits textEdited for them but not for setText. With
    // an empty text the last call sends no keys, and the selection deleted by Backspace leaves an
    // emptied field.
    d.Passwort->selectAll();
    QTest::keyClick(d.Passwort, Qt::Key_Backspace);
    QTest::keyClicks(d.Passwort, text);
}

TEST_F(OptionsTest, PagesTabsAndControlsAsDesigned) {
    TOptiondlg& d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Programmoptionen"));
    EXPECT_GE(d.width(), 567);
    EXPECT_GE(d.height(), 233);
    // Both counts must hold before the loop, which uses the same index for names, tabs and pages.
    ASSERT_EQ(d.TabSet->count(), kPages.size());
    ASSERT_EQ(d.Notebook->count(), kPages.size());
    for (int i = 0; i < kPages.size(); ++i) {
        EXPECT_EQ(d.TabSet->tabText(i), kPages.at(i));
        EXPECT_EQ(d.Notebook->widget(i)->objectName(), kPages.at(i));
        // Changing the tab is enough to turn the page; the notebook is not touched directly.
        d.TabSet->setCurrentIndex(i); // TabSetClick
        EXPECT_EQ(d.Notebook->currentIndex(), i);
    }

    struct Box {
        QCheckBox* box;
        const char* page;
        const char* caption;
    };
    const Box boxes[] = {
        {d.druckseite, "Misc", "Druck auf Seitengrösse anpassen"},
        {d.erzScript, "Slideshow", "Immer Skript erzeugen"},
        {d.blenddock, "Slideshow", "Dockbar ausblenden während Slideshow läuft"},
        {d.slidesorted, "Slideshow", "Dateien sortieren"},
        {d.screenclear, "Slideshow", "Bildschirm löschen bei Ende"},
        {d.vollpfad, "Slideshow", "Vollständiger Pfad bei Autoscript"},
        {d.nodither, "Anzeige", "Kein automatisches Dithern bei JPEG"},
        {d.noprogress, "Anzeige", "Kein Fortschritt anzeigen"},
    };
    for (const Box& b : boxes) {
        EXPECT_EQ(b.box->text(), QString::fromUtf8(b.caption));
        // The page has to be the direct parent, so a box placed inside another container on the
        // right page would fail here.
        EXPECT_EQ(b.box->parentWidget()->objectName(), QString::fromLatin1(b.page)) << b.caption;
    }

    struct Group {
        RadioGroup* group;
        const char* page;
        QStringList items;
    };
    const Group groups[] = {
        {d.docktyp,
         "Misc",
         {QStringLiteral("Dockbar"), QStringLiteral("Verlauf"), QStringLiteral("Solid")}},
        {d.effekte,
         "Anzeige",
         {QStringLiteral("Effekte"), QStringLiteral("Zufällig"), QStringLiteral("Keine")}},
    };
    for (const Group& g : groups) {
        // Title and captions go into one list, so a single comparison also covers the number and
        // order of the buttons.
        QStringList shown{g.group->title()};
        for (int i = 0; i < g.group->count(); ++i) {
            shown << g.group->button(i)->text();
        }
        EXPECT_EQ(shown, g.items);
        EXPECT_EQ(g.group->parentWidget()->objectName(), QString::fromLatin1(g.page));
    }

    struct Hint {
        QWidget* widget;
        const char* text; // caption, or empty for an edit
        const char* tip;
        const char* status;
    };
    const Hint hints[] = {
        {d.OKBtn, "&OK", "Änderungen speichern", "Änderungen speichern"},
        {d.HelpBtn, "Hilfe", "Hilfe zu diesem Dialog", "Hilfe"},
        {d.CancelBtn, "&Abbruch", "Vorgang abbrechen", "Vorgang abbrechen"},
        {d.BitBtn7, "FOTE&K befindet sich...", "FOTEK suchen", "FOTEK suchen"},
        {d.ftkpath, "", "Vollständiger Pfad zum Programm\nFOTEK", "Pfad zu FOTEK"},
        {d.Passwort, "", "Passwort für Zugang", "Passwort für Zugang"},
    };
    for (const Hint& h : hints) {
        // The cast gives null for the two edit fields, whose rows have an empty text; their tool
        // tip and status tip are still compared.
        if (auto* button = qobject_cast<QPushButton*>(h.widget)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(h.text));
        }
        EXPECT_EQ(h.widget->toolTip(), QString::fromUtf8(h.tip)) << h.tip;
        EXPECT_EQ(h.widget->statusTip(), QString::fromUtf8(h.status)) << h.tip;
    }
    EXPECT_TRUE(d.OKBtn->isDefault());
    EXPECT_EQ(d.Passwort->echoMode(), QLineEdit::Password);
    // "*" for each character, as in the password prompt.
    EXPECT_EQ(
        d.Passwort->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, d.Passwort),
        '*');
    // These limits are what brings a stored wait such as 0 or 150 into range when the dialog is
    // filled.
    EXPECT_EQ(d.Warten->minimum(), 1);
    EXPECT_EQ(d.Warten->maximum(), 99);
    EXPECT_EQ(d.Warten->singleStep(), 1);
    EXPECT_EQ(d.Label15->text(), QStringLiteral("Dockbarfarbe"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Hintergrundfarbe bei Drehung"));

    QStringList texts;
    // The search collects the page's labels into a list, so the checks below depend neither on
    // their order nor on further labels.
    for (const QLabel* label :
         d.Notebook->widget(kPages.indexOf("Zugang"))->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Der Zugang zu Grafikdaten kann bei BILDAX mit einem Passwort belegt werden. Damit kann "
        "nur der, der das Passwort kennt, Grafikdateien anzeigen. Das Passwort wird vor dem "
        "ersten Ladevorgang verlangt und ist dann bis zum Beenden gültig.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Passwort")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Wenn das Feld Passwort leer ist, wird kein Passwort verwendet.")));

    QStringList popup;
    for (const QAction* a : d.PopupMenu1->actions()) {
        popup << a->text();
    }
    EXPECT_EQ(popup, (QStringList{"Hilfe", "Ok", "Beenden"}));
    EXPECT_EQ(d.Hilfe1->shortcut(), QKeySequence(Qt::Key_F1));
    // With this policy Qt shows no menu by itself but emits customContextMenuRequested, leaving it
    // to the dialog to open the popup.
    EXPECT_EQ(d.Notebook->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(OptionsTest, WithoutSettingsFileEveryControlShowsItsDefault) {
    showDialog([](TOptiondlg& d) {
        EXPECT_TRUE(d.ftkpath->text().isEmpty());
        EXPECT_TRUE(d.Passwort->text().isEmpty());
        // Index 0 is the first button, "Zufällig"; the group's title is not counted.
        EXPECT_EQ(d.effekte->itemIndex(), 0); // random effects
        EXPECT_FALSE(d.druckseite->isChecked());
        EXPECT_TRUE(d.noprogress->isChecked());
        EXPECT_TRUE(d.nodither->isChecked());
        EXPECT_EQ(d.dockcolor->colour(), 0u);
        EXPECT_EQ(fontColour(*d.Label15), QColor(Qt::black));
        EXPECT_EQ(d.hintercolor->colour(), 0u);
        EXPECT_EQ(d.docktyp->itemIndex(), 0); // gradient
        EXPECT_EQ(d.Warten->value(), 1);
        for (QCheckBox* b : {d.blenddock, d.erzScript, d.slidesorted, d.screenclear, d.vollpfad}) {
            EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
        }
        EXPECT_EQ(d.Notebook->currentIndex(), 0);
        // The tab row above the pages, every tab in full.
        for (int i = 0; i < d.TabSet->count(); ++i) {
            // Sizes are measured while the dialog is visible and laid out. tabRect is in the tab
            // bar's own coordinates and so is compared with its width, whereas y() and geometry()
            // below are relative to the parent.
            EXPECT_GE(d.TabSet->tabRect(i).width(), 70);
            EXPECT_GE(d.TabSet->tabRect(i).height(), 20);
            EXPECT_LE(d.TabSet->tabRect(i).right(), d.TabSet->width());
        }
        EXPECT_GE(d.TabSet->height(), 20);
        EXPECT_GE(d.Notebook->y(), d.TabSet->geometry().bottom());
    });
    // Checked after closing, so neither filling the controls nor leaving the dialog without OK may
    // create the file.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(iniPath()))); // showing writes nothing
}

// Every key set away from its default; the rotation colour in hexadecimal.
const char* const kFullIni = "[DDE]\n"
                             "Fotek=/opt/fotek/fotek\n"
                             "[Misc]\n"
                             "Effekte=1\n"
                             "[Import]\n"
                             "Nogauge=0\n"
                             "[JPEG]\n"
                             "Dither=0\n"
                             "[Dockbar]\n"
                             "Typ=1\n"
                             "[Farben]\n"
                             "Dockbar=255\n"
                             "[Druck]\n"
                             "Seitengroesse=1\n"
                             "[Slideshow]\n"
                             "Warten=42\n"
                             "Immer Skript=0\n"
                             "Dockbar=0\n"
                             "Loeschen=0\n"
                             "Sortieren=0\n"
                             "[Skript]\n"
                             "Pfad=0\n"
                             "[Drehen]\n"
                             "Farbe=0xFF0000\n";

TEST_F(OptionsTest, FillsEveryControlFromTheSettingsAndOkKeepsEveryValue) {
    writeIni(kFullIni);
    showDialog([](TOptiondlg& d) {
        EXPECT_EQ(d.ftkpath->text(), QStringLiteral("/opt/fotek/fotek"));
        EXPECT_EQ(d.effekte->itemIndex(), 1);
        EXPECT_TRUE(d.druckseite->isChecked());
        // Several boxes are on by default, so a 0 in the file has to switch them off; a fill that
        // merely sets boxes for a 1 would fail here.
        EXPECT_FALSE(d.noprogress->isChecked());
        EXPECT_FALSE(d.nodither->isChecked());
        EXPECT_EQ(d.dockcolor->colour(), 0x0000FFu);
        EXPECT_EQ(fontColour(*d.Label15), QColor(255, 0, 0));
        // Blue is the high byte, so 0xFF0000 is blue here, although the same digits mean red in
        // the usual RGB notation.
        EXPECT_EQ(d.hintercolor->colour(), 0xFF0000u); // hexadecimal: blue
        EXPECT_EQ(fontColour(*d.Label2), QColor(0, 0, 255));
        EXPECT_EQ(d.docktyp->itemIndex(), 1);
        EXPECT_EQ(d.Warten->value(), 42);
        for (QCheckBox* b : {d.blenddock, d.erzScript, d.slidesorted, d.screenclear, d.vollpfad}) {
            EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        }
        d.OKBtn->click();
    });
    // The fallbacks "?" and -1 differ from every expected value, so a key lost by OK cannot pass
    // as kept.
    const IniFile& f = *ini;
    EXPECT_EQ(f.ReadString("DDE", "Fotek", "?"), "/opt/fotek/fotek");
    EXPECT_EQ(f.ReadInteger("Misc", "Effekte", -1), 1);
    EXPECT_EQ(f.ReadInteger("Import", "Nogauge", -1), 0);
    EXPECT_EQ(f.ReadInteger("JPEG", "Dither", -1), 0);
    EXPECT_EQ(f.ReadInteger("Dockbar", "Typ", -1), 1);
    EXPECT_EQ(f.ReadInteger("Farben", "Dockbar", -1), 255);
    EXPECT_EQ(f.ReadInteger("Druck", "Seitengroesse", -1), 1);
    EXPECT_EQ(f.ReadInteger("Slideshow", "Warten", -1), 42);
    for (const char* key : {"Immer Skript", "Dockbar", "Loeschen", "Sortieren"}) {
        EXPECT_EQ(f.ReadInteger("Slideshow", key, -1), 0) << key;
    }
    EXPECT_EQ(f.ReadInteger("Skript", "Pfad", -1), 0);
    // The number is compared, not the text, because OK may write in decimal what was stored in
    // hexadecimal.
    EXPECT_EQ(f.ReadInteger("Drehen", "Farbe", -1), 0xFF0000);            // the same colour
    // The section must hold this one key: an untouched password field with no stored password may
    // not add an entry.
    EXPECT_EQ(f.ReadSection("DDE"), (std::vector<std::string>{"Fotek"})); // no password set
}

TEST_F(OptionsTest, OkWritesEveryKeyInItsOrder) {
    const int result = showDialog([](TOptiondlg& d) {
        // Some controls are changed and the others left at their defaults, because OK has to write
        // both kinds. The untouched dither box, for example, appears below as "Dither=1".
        d.ftkpath->setText(QStringLiteral("/usr/bin/fotek"));
        typePassword(d, QStringLiteral("geheim"));
        d.effekte->button(1)->click();
        d.noprogress->setChecked(false);
        d.docktyp->button(1)->click();
        d.dockcolor->setColour(0x00FF00);
        d.Warten->setValue(7);
        d.blenddock->setChecked(false);
        d.hintercolor->setColour(0xC0C0C0);
        d.druckseite->setChecked(true);
        d.OKBtn->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    std::vector<std::string> written = lines(iniBytes());
    // Guards the access to index 2, the line after "[DDE]" and the program path.
    ASSERT_GE(written.size(), 3u);
    const std::string suchen = written.at(2);
    ASSERT_EQ(suchen.rfind("suchen=", 0), 0u) << suchen;
    // "suchen=" has seven characters, so substr(7) is the bare value. It must be a digest that
    // matches the typed password, not the password itself.
    EXPECT_TRUE(passwordMatches(suchen.substr(7), "geheim"));
    EXPECT_TRUE(isPasswordDigest(suchen.substr(7)));
    // The digest has been checked above; a fixed text takes its place so that the whole file can
    // be compared line by line.
    written.at(2) = "suchen=*";
    // Sections and keys must come in exactly this order. Colours are written in decimal: 0x00FF00
    // becomes 65280 and 0xC0C0C0 becomes 12632256.
    const std::vector<std::string> expected = {
        "[DDE]",           "FOTEK=/usr/bin/fotek",
        "suchen=*",        "[Misc]",
        "Effekte=1",       "[Import]",
        "Nogauge=0",       "[JPEG]",
        "Dither=1",        "[Dockbar]",
        "Typ=1",           "[Farben]",
        "Dockbar=65280",   "[Slideshow]",
        "Warten=7",        "Dockbar=0",
        "Immer Skript=1",  "Sortieren=1",
        "Loeschen=1",      "[Skript]",
        "Pfad=1",          "[Drehen]",
        "Farbe=12632256",  "[Druck]",
        "Seitengroesse=1",
    };
    EXPECT_EQ(written, expected);
}

TEST_F(OptionsTest, AbbruchBeendenAndTheCloseBoxWriteNothing) {
    struct Closer {
        const char* name;
        // Each way of closing is a function, so that all of them run against the same set of
        // unsaved edits.
        std::function<void(TOptiondlg&)> close;
    };
    const Closer closers[] = {
        {"&Abbruch", [](TOptiondlg& d) { d.CancelBtn->click(); }},
        {"Beenden", [](TOptiondlg& d) { d.Beenden1->trigger(); }},
        {"close box", [](TOptiondlg& d) { d.close(); }},
        {"Escape", [](TOptiondlg& d) { QTest::keyClick(d.ftkpath, Qt::Key_Escape); }},
    };
    writeIni(kFullIni);
    const std::string before = iniBytes();
    for (const Closer& c : closers) {
        // Capturing by reference is enough, as the script runs before showDialog returns.
        const int result = showDialog([&c](TOptiondlg& d) {
            d.ftkpath->setText(QStringLiteral("/anders"));
            typePassword(d, QStringLiteral("neu"));
            d.effekte->button(0)->click();
            // Toggling makes every box differ from the file whatever its state was, so a box added
            // to the dialog later is covered as well.
            for (QCheckBox* b : d.findChildren<QCheckBox*>()) {
                b->toggle();
            }
            d.docktyp->button(0)->click();
            d.dockcolor->setColour(0x00FF00);
            d.hintercolor->setColour(0x00FF00);
            d.Warten->setValue(3);
            c.close(d);
            EXPECT_FALSE(d.isVisible()) << c.name;
        });
        EXPECT_EQ(result, QDialog::Rejected) << c.name;
        // Comparing bytes is stricter than comparing values: rewriting 0xFF0000 as 16711680 would
        // keep the colour but still fail.
        EXPECT_EQ(iniBytes(), before) << c.name;
    }
    // Values not confirmed are dropped at the next showing.
    showDialog([](TOptiondlg& d) {
        EXPECT_EQ(d.ftkpath->text(), QStringLiteral("/opt/fotek/fotek"));
        EXPECT_EQ(d.Warten->value(), 42);
    });
}

TEST_F(OptionsTest, PopupOkWritesAndLeavesTheDialogOpen) {
    showDialog([this](TOptiondlg& d) {
        d.druckseite->setChecked(true);
        d.Ok1->trigger();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(ini->ReadBool("Druck", "Seitengroesse", false));
        // Warten, Dockbar, Immer Skript, Sortieren and Loeschen: the popup's Ok writes the
        // untouched controls too, although there was no file before.
        EXPECT_EQ(ini->ReadSection("Slideshow").size(), 5u);
        // This edit comes after the popup's Ok, so Abbruch must drop it while the earlier write
        // stays.
        d.Warten->setValue(9);
        d.CancelBtn->click(); // what the popup's Ok wrote stays
    });
    EXPECT_TRUE(ini->ReadBool("Druck", "Seitengroesse", false));
    // 1 is the default wait written by the popup's Ok. A result of 0 would mean a missing key, 9
    // that the cancelled edit was saved.
    EXPECT_EQ(ini->ReadInteger("Slideshow", "Warten", 0), 1);
}

TEST_F(OptionsTest, OpensOnThePageLastChosen) {
    showDialog([](TOptiondlg& d) {
        EXPECT_EQ(d.Notebook->currentIndex(), 0);
        // Closing with Abbruch must keep the chosen page, unlike the edited values, which are
        // dropped; the second showing checks the same for OK.
        d.TabSet->setCurrentIndex(4);
        EXPECT_EQ(d.Notebook->currentWidget()->objectName(), QStringLiteral("Drehen"));
        d.CancelBtn->click();
    });
    showDialog([](TOptiondlg& d) {
        EXPECT_EQ(d.TabSet->currentIndex(), 4);
        EXPECT_EQ(d.Notebook->currentWidget()->objectName(), QStringLiteral("Drehen"));
        d.TabSet->setCurrentIndex(5);
        d.OKBtn->click();
    });
    showDialog([](TOptiondlg& d) {
        EXPECT_EQ(d.Notebook->currentWidget()->objectName(), QStringLiteral("Zugang"));
    });
}

TEST_F(OptionsTest, DockStyleTheButtonsCannotShowSurvivesAnUntouchedOk) {
    struct Case {
        const char* stored; // [Dockbar] Typ
        int shown;          // checked button, -1 none
        int clicked;        // button the user clicks, -1 none
        int written;
    };
    // An untouched OK keeps 7 and -1 although no button stands for them, but a click replaces them
    // with the button's index. "zwei" is not a number, so the default 0 is shown and then written.
    const Case cases[] = {
        {"7", -1, -1, 7}, {"7", -1, 1, 1}, {"7", -1, 0, 0},    {"-1", -1, -1, -1},
        {"1", 1, -1, 1},  {"0", 0, 1, 1},  {"zwei", 0, -1, 0}, // no number: the default
    };
    for (const Case& c : cases) {
        writeIni(std::string("[Dockbar]\nTyp=") + c.stored + "\n");
        showDialog([&c](TOptiondlg& d) {
            EXPECT_EQ(d.docktyp->itemIndex(), c.shown) << c.stored;
            if (c.clicked >= 0) {
                d.docktyp->button(c.clicked)->click();
            }
            d.OKBtn->click();
        });
        // The fallback 99 occurs in no case, so a missing key cannot look like a kept value.
        EXPECT_EQ(ini->ReadInteger("Dockbar", "Typ", 99), c.written) << c.stored;
    }
}

TEST_F(OptionsTest, AnyEffectValueButZeroShowsNoEffects) {
    for (const char* stored : {"0", "1", "5", "-1"}) {
        writeIni(std::string("[Misc]\nEffekte=") + stored + "\n");
        // Unlike the dock style, an unusual effect value is not preserved: 5 checks button 1, and
        // OK writes 1 in its place.
        const int expected = std::string(stored) == "0" ? 0 : 1;
        showDialog([&](TOptiondlg& d) {
            EXPECT_EQ(d.effekte->itemIndex(), expected) << stored;
            d.OKBtn->click();
        });
        EXPECT_EQ(ini->ReadInteger("Misc", "Effekte", 99), expected) << stored;
    }
}

TEST_F(OptionsTest, WaitOutsideOneToNinetyNineIsBroughtIntoRange) {
    // 0 is raised to 1 and 150 lowered to 99. "0x10" is read as hexadecimal 16, which is in range
    // and stays.
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"150", 99}, {"0x10", 16}};
    for (const auto& [stored, value] : cases) {
        writeIni(std::string("[Slideshow]\nWarten=") + stored + "\n");
        // The init capture is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        showDialog([value = value](TOptiondlg& d) {
            EXPECT_EQ(d.Warten->value(), value);
            d.OKBtn->click();
        });
        // The value brought into range is also what OK stores, so the file no longer holds 0 or
        // 150 afterwards.
        EXPECT_EQ(ini->ReadInteger("Slideshow", "Warten", -1), value) << stored;
    }
}

TEST_F(OptionsTest, LabelsTakeTheChosenColourAsFontColour) {
    writeIni("[Farben]\nDockbar=0x00FFFF\n[Drehen]\nFarbe=8421504\n");
    showDialog([](TOptiondlg& d) {
        // 0x00FFFF has red and green at 255 and blue at 0. The other colour, 8421504, is 0x808080,
        // hence 128 in each channel.
        EXPECT_EQ(fontColour(*d.Label15), QColor(255, 255, 0)); // yellow, read in hex
        EXPECT_EQ(fontColour(*d.Label2), QColor(128, 128, 128));
        // Choosing an entry by its name takes the way of a user's choice, and the label must
        // follow at once, before OK.
        d.dockcolor->setCurrentIndex(d.dockcolor->findText(QStringLiteral("Blau"))); // the user
        EXPECT_EQ(d.dockcolor->colour(), 0xFF0000u);
        EXPECT_EQ(fontColour(*d.Label15), QColor(0, 0, 255));
        d.hintercolor->setCurrentIndex(d.hintercolor->findText(QStringLiteral("Rot")));
        EXPECT_EQ(fontColour(*d.Label2), QColor(255, 0, 0));
        d.OKBtn->click();
    });
    EXPECT_EQ(ini->ReadInteger("Farben", "Dockbar", 0), 0xFF0000);
    EXPECT_EQ(ini->ReadInteger("Drehen", "Farbe", 0), 0x0000FF);
    // A colour outside the 16 survives, and the label shows it.
    writeIni("[Farben]\nDockbar=0x123456\n");
    showDialog([](TOptiondlg& d) {
        // Read from the low byte up, 0x123456 is red 0x56, green 0x34 and blue 0x12.
        EXPECT_EQ(fontColour(*d.Label15), QColor(0x56, 0x34, 0x12));
        d.OKBtn->click();
    });
    EXPECT_EQ(ini->ReadInteger("Farben", "Dockbar", 0), 0x123456);
}

TEST_F(OptionsTest, AccessPasswordPage) {
    const std::string digest = passwordDigest("Alt");
    // An empty digest would make the digest cases the same as the "destroyed" case and prove
    // nothing.
    ASSERT_FALSE(digest.empty());
    enum class Edit { None, Empty, Type };
    struct Case {
        const char* name;
        std::string stored; // [DDE] suchen; "-" for no key
        bool placeholder;   // the field shows the placeholder
        Edit edit;
        // Checks the value written; nullptr for "no key written".
        std::function<bool(const std::string&)> check;
    };
    // Both helpers return a function that holds its own copy of the argument, since it is called
    // long after the helper has returned.
    const auto stays = [](std::string v) { return [v](const std::string& s) { return s == v; }; };
    const auto opens = [](std::string pw) {
        // Both conditions are needed: the value has to be a digest, and it has to match the
        // password.
        return [pw](const std::string& s) { return isPasswordDigest(s) && passwordMatches(s, pw); };
    };
    // Untouched values stay as they are, except a plain password, which OK turns into a digest
    // that still matches "Alt". A destroyed, empty entry shows the placeholder and stays empty; it
    // must not become the marker for "no password". Emptying the field does write that marker.
    const Case cases[] = {
        {"no key, untouched", "-", false, Edit::None, nullptr},
        {"marker, untouched", std::string(kNoPasswordMarker), false, Edit::None,
         stays(std::string(kNoPasswordMarker))},
        {"digest, untouched", digest, true, Edit::None, stays(digest)},
        {"destroyed, untouched", "", true, Edit::None, stays("")},
        {"plain of an earlier version, untouched", "Alt", true, Edit::None, opens("Alt")},
        {"digest, emptied", digest, true, Edit::Empty, stays(std::string(kNoPasswordMarker))},
        {"digest, new text", digest, true, Edit::Type, opens("Neu")},
        {"no key, new text", "-", false, Edit::Type, opens("Neu")},
    };
    for (const Case& c : cases) {
        // For "-" the section is written without the key, which is a different case from a key
        // with an empty value.
        writeIni(c.stored == "-" ? std::string("[DDE]\n") : "[DDE]\nsuchen=" + c.stored + "\n");
        showDialog([&c](TOptiondlg& d) {
            EXPECT_EQ(d.Passwort->text().toStdString(),
                      c.placeholder ? std::string(kPasswordPlaceholder) : std::string())
                << c.name;
            // Filling the field, even with the placeholder, must not count as an edit; otherwise
            // an untouched OK would save the placeholder as the new password.
            EXPECT_FALSE(d.passwortGeaendert()) << c.name;
            if (c.edit == Edit::Empty) {
                typePassword(d, QString());
            } else if (c.edit == Edit::Type) {
                typePassword(d, QStringLiteral("Neu"));
            }
            EXPECT_EQ(d.passwortGeaendert(), c.edit != Edit::None) << c.name;
            d.OKBtn->click();
        });
        // dialog() returns the same object that was just closed, so this sees what is left in its
        // field.
        EXPECT_TRUE(dialog().Passwort->text().isEmpty()) << c.name; // not kept after closing
        // A std::function made from nullptr is empty and tests false, which selects the check that
        // no key was written.
        if (c.check) {
            // The key is written as "suchen" and read as "Suchen", so this also relies on key
            // names being found regardless of case.
            EXPECT_TRUE(c.check(ini->ReadString("DDE", "Suchen", "?"))) << c.name;
        } else {
            EXPECT_FALSE(ini->ValueExists("DDE", "Suchen")) << c.name;
        }
    }
}

TEST_F(OptionsTest, AnEditedPasswordFieldCountsAsChangedOnlyUntilTheNextShowing) {
    writeIni("[DDE]\nsuchen=" + passwordDigest("Alt") + "\n");
    const std::string before = iniBytes();
    showDialog([](TOptiondlg& d) {
        typePassword(d, QStringLiteral("Neu"));
        d.CancelBtn->click();
    });
    EXPECT_EQ(iniBytes(), before);
    showDialog([](TOptiondlg& d) {
        // The dialog object is the same as before, so the mark left by the cancelled edit has to
        // be reset on showing. If it stayed set, this OK would replace the digest of "Alt".
        EXPECT_FALSE(d.passwortGeaendert());
        d.OKBtn->click();
    });
    EXPECT_TRUE(passwordMatches(ini->ReadString("DDE", "Suchen", ""), "Alt"));
}

TEST_F(OptionsTest, APasswordThatCannotBeSavedIsReportedAndTheDialogStaysOpen) {
    const QString kNichtGespeichert =
        QStringLiteral("Das Passwort konnte nicht gespeichert werden.");
    // A folder in place of the settings file: no write succeeds.
    std::filesystem::create_directory(iniPath());
    const int result = showDialog([&](TOptiondlg& d) {
        typePassword(d, QStringLiteral("Neu"));
        d.OKBtn->click();
        // A failed save must not close the dialog, and the typed password stays in the field so
        // that OK can be tried again.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(ui.messages(), QStringList{kNichtGespeichert});
        EXPECT_EQ(d.Passwort->text(), QStringLiteral("Neu"));
        // The popup's Ok reports it the same way.
        d.Ok1->trigger();
        EXPECT_EQ(ui.messages().size(), 2);

        // Once the file can be written, OK saves the password and closes.
        std::filesystem::remove(iniPath());
        // The password is not typed again: the text and its changed state must have survived two
        // failed attempts.
        d.OKBtn->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // Still the two messages of the failed attempts; the successful save adds none.
    EXPECT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(passwordMatches(ini->ReadString("DDE", "Suchen", ""), "Neu"));

    // After the message, Abbruch closes the dialog as ever.
    std::filesystem::remove(iniPath());
    // The file saved above had to be removed first, as a folder cannot be created under a name
    // already taken by a file.
    std::filesystem::create_directory(iniPath());
    EXPECT_EQ(showDialog([](TOptiondlg& d) {
                  typePassword(d, QStringLiteral("Anders"));
                  d.OKBtn->click();
                  EXPECT_TRUE(d.isVisible());
                  d.CancelBtn->click();
              }),
              QDialog::Rejected);
    // Two messages from the first showing and one from this OK; Abbruch tries no save and reports
    // nothing.
    EXPECT_EQ(ui.messages().size(), 3);
    std::filesystem::remove(iniPath());
}

TEST_F(OptionsTest, HelpOpensContextSeventy) {
    showDialog([](TOptiondlg& d) {
        d.HelpBtn->click();
        d.Hilfe1->trigger();
        d.activateWindow();
        // Qt delivers shortcuts such as F1 to the active window, so the key clicks have to wait
        // for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.ftkpath->setFocus();
        QTest::keyClick(d.ftkpath, Qt::Key_F1); // on the pages
        d.OKBtn->setFocus();
        // F1 with the focus on a button outside the pages must open nothing, which is why four
        // actions lead to three requests below.
        QTest::keyClick(d.OKBtn, Qt::Key_F1); // the menu belongs to the pages only
        EXPECT_TRUE(d.isVisible());
    });
    ASSERT_EQ(ui.helpRequests().size(), 3u);
    for (const auto& h : ui.helpRequests()) {
        EXPECT_EQ(h.file, QStringLiteral("pikt12v.hlp"));
        EXPECT_EQ(h.command, ui::HelpCommand::Context);
        EXPECT_EQ(h.context, 70);
    }
}

TEST_F(OptionsTest, ProgramChooserFillsThePathWithAnExecutableFile) {
    const QString program = dir.filePath(QStringLiteral("fotek"));
    const QString text = dir.filePath(QStringLiteral("liesmich.txt"));
    for (const QString& name : {program, text}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Both files are empty, so the right to execute, set here for one of them, is what has to tell
    // a program from a text file.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The three answers are used in this order, one for each click on the chooser button.
    ui.answerFile(program);
    ui.answerFile(QString()); // cancelled
    ui.answerFile(text);
    showDialog([&](TOptiondlg& d) {
        d.BitBtn7->click();
        EXPECT_EQ(d.ftkpath->text(), program);
        d.BitBtn7->click();
        EXPECT_EQ(d.ftkpath->text(), program);
        d.BitBtn7->click();
        // A file that cannot be executed is refused with a message, and the path chosen before
        // stays, just as after cancelling.
        EXPECT_EQ(d.ftkpath->text(), program);
        d.OKBtn->click();
    });
    ASSERT_EQ(ui.fileRequests().size(), 3u);
    EXPECT_EQ(ui.fileRequests().at(0).filter, QStringLiteral("Programm|*|"));
    // The path field is empty at the first click, so no start folder is given; from the second
    // click on there is a program whose folder can be used.
    EXPECT_TRUE(ui.fileRequests().at(0).folder.isEmpty());
    EXPECT_EQ(ui.fileRequests().at(1).folder, dir.path()); // where the program is
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("%1 ist kein ausführbares Programm.").arg(text)});
    EXPECT_EQ(ini->ReadString("DDE", "Fotek", ""), program.toStdString());
}

} // namespace
} // namespace bildax::shell
