/*
 * Turns the program's requests into Qt dialogs that run in a nested event loop, and reduces what
 * the user did to a plain value. Both file choosers go through one helper and both printer dialogs
 * through another, differing only in mode, title or options. No state is kept between calls; a
 * printer's settings live in the caller's object.
 */
#include "platform/ui/qt_interaction.h"

#include "platform/help/help_window.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace bildax::ui {

namespace {

QString boxTitle() { return QGuiApplication::applicationDisplayName(); }

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    // Reached for Icon::None, and for a value outside the enum.
    return QMessageBox::NoIcon;
}

QString chooseFile(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists; saving must also accept a name still to be created.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QString filter = qtFileFilter(request.filter);
    if (!filter.isEmpty()) {
        dialog.setNameFilter(filter);
    }
    if (!request.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultSuffix);
    }
    // Qt asks before replacing a file unless told not to, so a request without askOverwrite
    // returns an existing name with no question.
    if (mode == QFileDialog::AcceptSave && !request.askOverwrite) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    // Cancelling gives a null string, which callers see as empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

void QtInteraction::message(QWidget* parent, const QString& text, Icon icon) {
    QMessageBox box(boxIcon(icon), boxTitle(), text, QMessageBox::NoButton, parent);
    // The box starts without standard buttons, so this caption stays as written whatever
    // translation is loaded.
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

Answer QtInteraction::question(QWidget* parent, const QString& text, QuestionButtons buttons,
                               Icon icon) {
    QMessageBox box(boxIcon(icon), boxTitle(), text, QMessageBox::NoButton, parent);
    QPushButton* ja = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    if (buttons == QuestionButtons::JaNeinAbbrechen) {
        box.setEscapeButton(box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole));
    } else {
        // With two buttons, Escape and the close box click "Nein", so the caller gets
        // Answer::Nein; with three they click "Abbrechen".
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
    // Also covers a box that ended without a clicked button.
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
    return QFileDialog::getExistingDirectory(parent, title, startFolder);
}

void QtInteraction::beep() { QApplication::beep(); }

void QtInteraction::help(QWidget* parent, const QString& helpFile, HelpCommand command,
                         int context) {
    help::showHelp(parent, helpFile, command == HelpCommand::Index, context);
}

namespace {

bool runPrintDialog(QWidget* parent, QPrinter& printer, const QString& title,
                    QAbstractPrintDialog::PrintDialogOptions options) {
    // The dialog works on the caller's printer itself, so accepted choices are there when this
    // returns.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // Replaces the whole option set: what is not listed is off, so the set-up dialog offers no
    // page range while the print dialog does.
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

// The code passes through unchanged, so a dialog ending with done(5) returns 5.
int QtInteraction::exec(QDialog& dialog) { return dialog.exec(); }

} // namespace bildax::ui
