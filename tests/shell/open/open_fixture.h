// A main window with the access, open-road and list parts attached and their
// two dialogs created, on a temporary program folder; picture files made for
// the tests.
#pragma once

#include "platform/pictfilter/pictfilter.h"
#include "shell/access/tpasswortabfrage.h"
#include "shell/access/zugang.h"
#include "shell/lists/dateilisten.h"
#include "shell/lists/tfileliste.h"
#include "shell/open/open_roads.h"
#include "shell/shell_fixture.h"
#include "support/temp_dir.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

// Readable failure output for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace bildax::shell {

// Writes a picture of w x h pixels in the filter type's format.
inline void writePicture(const std::string& name, int type, int w = 6, int h = 4) {
    const mem::Handle dib = testDib(w, h);
    const pictfilter::FilterSize size;
    const int result = pictfilter::IPEXPORT(name.c_str(), 0x1B, 0, 0, type, nullptr, &size, dib, 0);
    mem::GlobalFree(dib);
    ASSERT_EQ(result, pictfilter::kOk) << name;
}

class OpenRoadsTest : public ShellTest {
protected:
    // The window, created but not shown.
    TSDIAppForm& createParts(std::string ersterParameter = {}) {
        create(std::move(ersterParameter));
        auto& zugang = form->attach<Zugang>();
        auto& open = form->attach<OpenRoads>(zugang);
        form->attach<Dateilisten>(open);
        form->addForm("TPasswortabfrage", std::make_unique<TPasswortabfrage>(*form));
        form->addForm("TFileliste", std::make_unique<TFileliste>(*form));
        return *form;
    }
    // The window after its first showing.
    TSDIAppForm& createPartsShown() {
        createParts();
        form->show();
        return *form;
    }

    OpenRoads& open() const { return *form->part<OpenRoads>(); }
    // The two roads as a command's work on the picture runs them.
    void spiele(const std::string& name) const {
        const PictureWork::Scope scope(form->work());
        open().spiele_Datei(name);
    }
    void zeige(const std::string& name) const {
        const PictureWork::Scope scope(form->work());
        open().zeige_Datei(name);
    }
    Dateilisten& listen() const { return *form->part<Dateilisten>(); }

    // Removes everything in the program folder (settings and lists too).
    void emptyFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            std::filesystem::remove_all(entry.path());
        }
    }

    // Names of the entries in the program folder.
    std::set<std::string> folderEntries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::string file(std::string_view name) const { return folder() + "/" + std::string(name); }

    // Answers every password prompt with `typed` ("Ok"), or cancels it when
    // `typed` is empty; counts the prompts.
    void answerPrompts(const QString& typed) {
        ui.onDialog(QStringLiteral("TPasswortabfrage"), [this, typed](QDialog& d) {
            ++prompts;
            auto& prompt = static_cast<TPasswortabfrage&>(d);
            if (typed.isEmpty()) {
                prompt.BitBtn3->click();
                return;
            }
            QTest::keyClicks(prompt.passwort, typed);
            prompt.BitBtn1->click();
        });
    }
    int prompts = 0;
};

} // namespace bildax::shell
