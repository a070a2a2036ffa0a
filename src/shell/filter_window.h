// The window side of the picture filter library: a progress dialog while a
// picture loads and the save dialog that chooses a file name and format.
#pragma once

#include "platform/pictfilter/pictfilter.h"

#include <QPointer>
#include <QString>

#include <string>

class QProgressDialog;
class QWidget;

namespace bildax::shell {

class QtFilterWindow : public pictfilter::FilterWindow {
public:
    // The progress names the file `shownName`, or when it is empty the file
    // the library reads.
    explicit QtFilterWindow(QWidget* parent, std::string shownName = {});
    ~QtFilterWindow() override;

    void importStarted(const std::string& fileName) override;
    void importProgress(int percent) override;
    void importFinished() override;
    std::optional<pictfilter::ExportChoice>
    chooseExportFile(const pictfilter::ExportRequest& request) override;

    // The save dialog's filter: one entry per export format, the suggested
    // format's first ("Description|*.ext;*.ext2|...").
    static QString exportFilter(int firstType);

private:
    QWidget* parent_;
    std::string shownName_;
    QPointer<QProgressDialog> progress_;
};

} // namespace bildax::shell
