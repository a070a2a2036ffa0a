// A main window with the access, open-road and file-tool parts attached and
// the file tools' dialogs created, on a temporary program folder.
#pragma once

#include "filetools/window/file_tools.h"
#include "filetools/window/folder_browser.h"
#include "filetools/window/tdeletefiles.h"
#include "filetools/window/tdestroyfiles.h"
#include "filetools/window/tform1.h"
#include "filetools/window/tmakestegano.h"
#include "shell/open/open_fixture.h"

#include <QListWidget>

#include <functional>

namespace bildax::filetools {

using shell::TSDIAppForm;
using shell::writePicture;

class FileToolsTest : public shell::OpenRoadsTest {
protected:
    TSDIAppForm& createTools() {
        createParts();
        form->attach<FileTools>(open());
        form->addForm("TForm1", std::make_unique<TForm1>(*form));
        form->addForm("Tdeletefiles", std::make_unique<Tdeletefiles>(*form));
        form->addForm("Tdestroyfiles", std::make_unique<Tdestroyfiles>(*form));
        form->addForm("Tmakestegano", std::make_unique<Tmakestegano>(*form));
        form->show();
        return *form;
    }

    template <class Dialog> Dialog& dialog() const { return form->dialog<Dialog>(); }

    // The script for every showing of the dialog.
    template <class Dialog> void script(const QString& name, std::function<void(Dialog&)> s) {
        ui.onDialog(name, [s](QDialog& d) { s(static_cast<Dialog&>(d)); });
    }

    // The texts of a list's lines.
    static QStringList lines(const QListWidget& list) {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i) {
            texts << list.item(i)->text();
        }
        return texts;
    }

    // Selects the file list's lines with these texts (only them).
    static void select(FolderBrowser& browser, const QStringList& names) {
        browser.FileListBox1->clearSelection();
        for (int i = 0; i < browser.FileListBox1->count(); ++i) {
            QListWidgetItem* item = browser.FileListBox1->item(i);
            if (names.contains(item->text())) {
                item->setSelected(true);
                browser.FileListBox1->setCurrentItem(item, QItemSelectionModel::Select);
            }
        }
    }
};

} // namespace bildax::filetools
