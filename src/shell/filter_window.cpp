#include "shell/filter_window.h"

#include "platform/ui/interaction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>
#include <utility>

namespace bildax::shell {
namespace {

// "JPEG-Bild (*.jpg *.jpeg)" -> "JPEG-Bild|*.jpg;*.jpeg|"
QString filterEntry(const pictfilter::ExportFormat& format) {
    QString description = QString::fromStdString(format.label);
    const auto open = description.lastIndexOf(QStringLiteral(" ("));
    // Only the last bracket is cut off. A label without one gives -1 and stays whole, and a
    // bracket at position 0 is kept too, as cutting there would leave no description.
    if (open > 0) {
        description.truncate(open);
    }
    QStringList patterns;
    for (const std::string& extension : format.extensions) {
        patterns << QStringLiteral("*.") + QString::fromStdString(extension);
    }
    return description + u'|' + patterns.join(u';') + u'|';
}

const pictfilter::ExportFormat* formatOf(int type) {
    for (const auto& format : pictfilter::exportFormats()) {
        if (format.type == type) {
            return &format;
        }
    }
    return nullptr;
}

} // namespace

QtFilterWindow::QtFilterWindow(QWidget* parent, std::string shownName)
    : parent_(parent), shownName_(std::move(shownName)) {}

// The guarded pointer is null if the parent window has already destroyed the dialog, and deleting
// null does nothing.
QtFilterWindow::~QtFilterWindow() { delete progress_; }

void QtFilterWindow::importStarted(const std::string& fileName) {
    delete progress_;
    const std::string& shown = shownName_.empty() ? fileName : shownName_;
    progress_ = new QProgressDialog(QStringLiteral("Lade ") +
                                        QFileInfo(QString::fromStdString(shown)).fileName(),
                                    QString(), 0, 100, parent_);
    progress_->setWindowTitle(QStringLiteral("Bild laden"));
    progress_->setMinimumDuration(0);
    progress_->setCancelButton(nullptr);
    progress_->setAutoClose(false);
    progress_->setValue(0);
    QCoreApplication::processEvents();
}

void QtFilterWindow::importProgress(int percent) {
    // Progress reported outside a load, or after the dialog went away with its parent, is ignored.
    // Values are clamped, so 120 shows as 100.
    if (progress_ != nullptr) {
        progress_->setValue(std::clamp(percent, 0, 100));
        QCoreApplication::processEvents();
    }
}

void QtFilterWindow::importFinished() {
    delete progress_;
    progress_ = nullptr;
}

QString QtFilterWindow::exportFilter(int firstType) {
    QString filter;
    if (const auto* first = formatOf(firstType)) {
        filter += filterEntry(*first);
    }
    for (const auto& format : pictfilter::exportFormats()) {
        // The suggested format already stands at the front and must not appear twice. An unknown
        // firstType matches nothing, which leaves the library's own order.
        if (format.type != firstType) {
            filter += filterEntry(format);
        }
    }
    return filter;
}

std::optional<pictfilter::ExportChoice>
QtFilterWindow::chooseExportFile(const pictfilter::ExportRequest& request) {
    int type = request.suggestedType;
    // An unlisted suggestion falls back to BMP. The suffix below is read through formatOf without
    // a null test, so BMP has to be among the export formats, with at least one extension.
    if (formatOf(type) == nullptr) {
        type = pictfilter::kTypeBmp;
    }
    ui::FileRequest dialog;
    dialog.title = QStringLiteral("Bild speichern unter");
    const QString suggested = QString::fromStdString(request.suggestedName);
    if (!suggested.isEmpty()) {
        const QFileInfo info(suggested);
        dialog.folder = info.absolutePath();
        dialog.fileName = info.fileName();
    }
    dialog.filter = exportFilter(type);
    dialog.defaultSuffix = QString::fromStdString(formatOf(type)->extensions.front());
    dialog.askOverwrite = true;
    const QString chosen = ui::interaction().saveFileName(parent_, dialog);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    // The name's extension decides the format; a name without a known one
    // is written in the suggested format.
    pictfilter::ExportChoice choice;
    choice.fileName = chosen.toStdString();
    // Type 0 leaves the choice to the name; otherwise the suggested type goes along.
    choice.type = pictfilter::IPTYPFROMNAME(choice.fileName.c_str(), 0, 0) != 0 ? 0 : type;
    return choice;
}

} // namespace bildax::shell
