/*
 * Turns each request of the program into a Qt dialog and its outcome into a plain value: a path,
 * an Answer, a bool or a result code. The asking dialogs live on the stack and run their own event
 * loop, so a call returns only after the user has closed them. The help box is the exception: it
 * is created on the heap and outlives its call. Both file requests share chooseFile and both
 * printer requests share runPrintDialog.
 */
#include "platform/ui/qt_interaction.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace bildax::ui {

namespace {

// Qt falls back to the application name when no display name was set.
QString boxTitle() { return QGuiApplication::applicationDisplayName(); }

// Returns the chosen path, or an empty string when the user cancels.
QString chooseFile(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists; saving must also accept a name that is still new.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QString filter = qtFileFilter(request.filter);
    if (!filter.isEmpty()) {
        dialog.setNameFilter(filter);
    }
    if (!request.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultSuffix);
    }
    // Qt asks before overwriting by default, so the question is switched off only when the request
    // does not want it.
    if (mode == QFileDialog::AcceptSave && !request.askOverwrite) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    // constFirst() needs a non-empty list, so the list is checked even after an accepted dialog.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

void QtInteraction::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, boxTitle(), text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

Answer QtInteraction::question(QWidget* parent, const QString& text, QuestionButtons buttons) {
    QMessageBox box(QMessageBox::Question, boxTitle(), text, QMessageBox::NoButton, parent);
    QPushButton* ja = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    if (buttons == QuestionButtons::JaNeinAbbrechen) {
        // Qt reports the escape button as clicked when the box is closed by Escape or its close
        // box. With two buttons that gives Nein, with three Abbrechen.
        box.setEscapeButton(box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole));
    } else {
        box.setEscapeButton(nein);
    }
    box.setDefaultButton(ja);
    box.exec();
    if (box.clickedButton() == ja) {
        return Answer::Ja;
    }
    if (box.clickedButton() == nein) {
        return Answer::Nein;
    }
    return Answer::Abbrechen;
}

QString QtInteraction::openFileName(QWidget* parent, const FileRequest& request) {
    return chooseFile(parent, request, QFileDialog::AcceptOpen);
}

QString QtInteraction::saveFileName(QWidget* parent, const FileRequest& request) {
    return chooseFile(parent, request, QFileDialog::AcceptSave);
}

QString QtInteraction::folderName(QWidget* parent, const QString& title,
                                  const QString& startFolder) {
    // Cancelling gives an empty string here too.
    return QFileDialog::getExistingDirectory(parent, title, startFolder);
}

void QtInteraction::beep() { QApplication::beep(); }

// The help command and the context number are ignored; only the file name appears in the text.
void QtInteraction::help(QWidget* parent, const QString& helpFile, HelpCommand, int) {
    // There is no engine for the old help format here: say so without
    // blocking the caller, as the help engine would report a missing file.
    auto* box = new QMessageBox(
        QMessageBox::Information, boxTitle(),
        QStringLiteral("Die Hilfedatei %1 kann nicht angezeigt werden.").arg(helpFile),
        QMessageBox::NoButton, parent);
    box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    // The box is still open when this method returns, so it must delete itself on closing.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

namespace {

// The dialog works on the caller's printer, so after true the choices are already in it.
bool runPrintDialog(QWidget* parent, QPrinter& printer, const QString& title,
                    QAbstractPrintDialog::PrintDialogOptions options) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // This replaces the whole option set: what the caller does not pass is off.
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool QtInteraction::printerSetup(QWidget* parent, QPrinter& printer) {
    return runPrintDialog(parent, printer, QStringLiteral("Druckereinstellung"),
                          QAbstractPrintDialog::PrintToFile);
}

bool QtInteraction::printDialog(QWidget* parent, QPrinter& printer) {
    return runPrintDialog(parent, printer, QStringLiteral("Drucken"),
                          QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange);
}

int QtInteraction::exec(QDialog& dialog) { return dialog.exec(); }

} // namespace bildax::ui
