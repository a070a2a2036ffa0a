/*
 * Builds the delete dialog around a FolderBrowser and removes the files selected in it. The "Ok"
 * button and a double click on a file both end in BitBtn1Click, which takes the selected rows one
 * by one through question, write protection and unlink. The lists are read again once the whole
 * selection has been handled.
 */
#include "filetools/window/tdeletefiles.h"

#include "filetools/destroy_file.h"
#include "filetools/file_rights.h"
#include "filetools/window/folder_browser.h"
#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "shell/main_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <unistd.h>

namespace bildax::filetools {

Tdeletefiles::Tdeletefiles(shell::TSDIAppForm& form) : ui::ProgramDialog(&form) {
    setObjectName(QStringLiteral("deletefiles"));
    setWindowTitle(QStringLiteral("Dateien löschen"));
    resize(460, 300);

    dateien = new FolderBrowser(true, this);
    ui::setHint(*dateien->DriveComboBox1, QStringLiteral("Aller Laufwerke|Alle Laufwerke"));
    ui::setHint(*dateien->DirectoryListBox1, QStringLiteral("Verzeichnisse|Verzeichnisse"));
    ui::setHint(*dateien->FileListBox1, QStringLiteral("Dateien|Dateien"));

    auto* row = new QHBoxLayout;
    ui::ButtonRowSpec spec;
    spec.ok.hint = QStringLiteral("Gewählte Datei löschen|Gewählte Datei löschen");
    spec.helpContext = kHilfeKontext;
    spec.spread = true;
    // "Ok" does its work and leaves the dialog open: the lists show what it did.
    buttons = addButtonRow(*row, spec, [this] {
        BitBtn1Click();
        keepOpen();
    });

    auto* column = new QVBoxLayout(this);
    column->addWidget(dateien, 1);
    column->addLayout(row);

    // No button is involved on this way, so keepOpen is not needed.
    connect(dateien, &FolderBrowser::fileActivated, this, &Tdeletefiles::BitBtn1Click);
}

void Tdeletefiles::BitBtn1Click() {
    // The rows are a copy of the selection, but they index the browser's file list. That list must
    // not be refreshed inside the loop, or later rows would name other files.
    for (const int row : dateien->selectedRows()) {
        const QString name = QString::fromStdString(dateien->fileName(row));
        const std::string path = dateien->fullPath(row);
        if (ui::interaction().question(
                this, QStringLiteral("Datei ") + name + QStringLiteral(" löschen ??"),
                ui::QuestionButtons::JaNein, ui::Icon::Information) != ui::Answer::Ja) {
            // Any answer but Ja skips just this file; the next selected one is still asked about.
            continue;
        }
        if (isWriteProtected(path)) {
            if (ui::interaction().question(
                    this,
                    QStringLiteral("Datei ") + name +
                        QStringLiteral("ist schreibgeschützt. Trotzdem löschen ??"),
                    ui::QuestionButtons::JaNein, ui::Icon::Information) != ui::Answer::Ja) {
                continue;
            }
            // The result is not needed: unlink depends on the rights of the folder, not on those
            // of the file, and reports its own failure below.
            removeWriteProtection(path);
        }
        // For a symbolic link this removes the link and leaves its target alone.
        if (::unlink(path.c_str()) != 0) {
            ui::interaction().message(this, QString::fromUtf8(kTextNotDeleted));
        }
    }
    dateien->refresh();
}

} // namespace bildax::filetools
