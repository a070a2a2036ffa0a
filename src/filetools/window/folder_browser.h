// The drive choice, the folder tree and the file list of the delete and
// destroy dialogs: the drive sets the folder, the folder sets the files.
// The file list shows the folder's files (also write-protected ones and
// links to files), not hidden ones (names starting with '.'), sorted by
// name without regard to case.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace bildax::filetools {

class FolderBrowser : public QWidget {
    Q_OBJECT
public:
    // `multiple`: several files may be selected.
    FolderBrowser(bool multiple, QWidget* parent);

    QComboBox* DriveComboBox1 = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QListWidget* FileListBox1 = nullptr;

    // The folder shown, a full name ("/" for the root).
    const std::string& folder() const { return folder_; }
    // Shows the folder (the nearest existing one above it when it has gone)
    // with its files.
    void setFolder(const std::string& folder);
    // Reads the folder tree and the file list anew from the disk; the
    // selection is lost.
    void refresh() { setFolder(folder_); }

    // The entry of the file list's row as the folder holds it.
    const std::string& fileName(int row) const { return files_.at(static_cast<std::size_t>(row)); }
    // Its full name: the folder, a '/' unless the folder ends in one, the entry.
    std::string fullPath(int row) const;
    // Rows of the selected files, first to last.
    std::vector<int> selectedRows() const;

signals:
    // A double click (or Enter) on a file.
    void fileActivated();

private:
    void fillDrives();
    void fillFolders();
    void fillFiles();
    void folderActivated(QListWidgetItem* item);
    void driveActivated(int index);

    std::string folder_;
    std::vector<std::string> folderPaths_; // one per row of DirectoryListBox1
    std::vector<std::string> files_;       // one per row of FileListBox1
};

} // namespace bildax::filetools
