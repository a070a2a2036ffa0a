#include "shell/printing/print_commands.h"

#include "common/settings_keys.h"
#include "platform/fximage/fx_image.h"
#include "platform/ui/interaction.h"
#include "shell/main_window.h"
#include "shell/picture_work.h"
#include "shell/printing/print_layout.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

namespace bildax::shell {

namespace {

// The work lock for as long as it lives.
class Locked {
public:
    explicit Locked(TSDIAppForm& form) : form_(form) { form_.sperre_alles(); }
    ~Locked() { form_.gib_frei(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    TSDIAppForm& form_;
};

// The printer document: begun with the object, always ended.
class PrinterDocument {
public:
    // painter_ is declared before begun_ and so is constructed first; with the fields swapped,
    // begin() would be called on a painter that does not exist yet.
    explicit PrinterDocument(QPrinter& printer) : begun_(painter_.begin(&printer)) {}
    ~PrinterDocument() { end(); }
    PrinterDocument(const PrinterDocument&) = delete;
    PrinterDocument& operator=(const PrinterDocument&) = delete;

    bool begun() const { return begun_; }
    QPainter& painter() { return painter_; }
    // False when the printer reports a failure.
    bool end() {
        // An inactive painter counts as success, so the destructor's call after an explicit end()
        // does nothing, and neither does the one after a failed begin().
        if (!painter_.isActive()) {
            return true;
        }
        return painter_.end();
    }

private:
    QPainter painter_;
    bool begun_;
};

} // namespace

PrintCommands::PrintCommands(TSDIAppForm& form) : form_(form) {
    form.connectCommand("Drucken1", [this] { Drucken1Click(); });
    form.connectCommand("Druckereinstellung1", [this] { Druckereinstellung1Click(); });
}

bool PrintCommands::hasDestination(QPrinter& printer) {
    const QString last = printer.outputFileName();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (!last.isEmpty() && !QFileInfo::exists(last)) {
            return true;
        }
    } else if (printer.isValid() && !printer.printerName().isEmpty()) {
        return true;
    }
    ui::FileRequest request;
    request.title = QStringLiteral("Drucken in Datei");
    if (last.isEmpty()) {
        request.folder = QString::fromStdString(form_.programmOrdner());
        request.fileName = QStringLiteral("bildax.pdf");
    } else {
        request.folder = QFileInfo(last).absolutePath();
        request.fileName = QFileInfo(last).fileName();
    }
    request.filter = QStringLiteral("PDF-Dateien|*.pdf|");
    request.defaultSuffix = QStringLiteral("pdf");
    request.askOverwrite = true;
    const QString file = ui::interaction().saveFileName(&form_, request);
    if (file.isEmpty()) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

void PrintCommands::Drucken1Click() {
    // The file chooser lets pending messages run; the picture it prints must
    // not be replaced or freed meanwhile.
    if (form_.work().refuse()) {
        return;
    }
    if (form_.bild.aktDib == 0) {
        ui::interaction().beep();
        return;
    }
    // Told once the document has ended and the window is unlocked again.
    if (printShown() == Printed::Failed) {
        ui::interaction().message(&form_, QStringLiteral("Der Drucker konnte nicht drucken."));
    }
}

PrintCommands::Printed PrintCommands::printShown() {
    const PictureWork::Scope scope(form_.work());
    QPrinter& printer = ui::currentPrinter();
    // Asked before the lock: the chooser waits for the user, not for work.
    if (!hasDestination(printer)) {
        return Printed::Cancelled;
    }
    const Locked lock(form_);
    // The display copy at the current zoom is what is printed.
    const QImage bitmap = form_.Image->picture();
    PrinterDocument document(printer);
    if (!document.begun()) {
        return Printed::Failed;
    }
    const PrintLayout layout = printLayout(
        bitmap.width(), bitmap.height(), printer.width(), printer.height(), form_.bild.dibBreite,
        form_.bild.dibHoehe, settings::read(form_.iniDatei(), settings::kDruckSeitengroesse));
    if (layout.stretch) {
        document.painter().drawImage(QRect(0, 0, layout.width, layout.height), bitmap);
    } else {
        document.painter().drawImage(QPoint(0, 0), bitmap);
    }
    return document.end() ? Printed::Yes : Printed::Failed;
}

void PrintCommands::Druckereinstellung1Click() {
    ui::interaction().printerSetup(&form_, ui::currentPrinter());
}

} // namespace bildax::shell
