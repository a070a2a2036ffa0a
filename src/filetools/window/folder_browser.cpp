/*
 * Fills three linked lists from the disk: the mounted volumes, the path of the current folder with
 * its subfolders, and the files in it. A change of folder goes through setFolder, which settles on
 * an existing folder, stores it in folder_ and then refills the lists. The fill steps read
 * folder_, so it has to be set before they run. Row numbers tie the widgets to folderPaths_ and
 * files_, which keep the names as the disk gives them, while the widgets hold text converted for
 * display.
 */
#include "filetools/window/folder_browser.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace bildax::filetools {

namespace fs = std::filesystem;

namespace {

QString shown(const std::string& name) { return QString::fromStdString(name); }

// Names of the folder's visible entries that are (or lead to) a folder or a
// regular file, sorted case-blind.
std::vector<std::string> entries(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    // An unreadable folder does not throw here: the failed open or step ends the loop, and the
    // names read so far are returned.
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.starts_with('.')) {
            continue;
        }
        // A failed type check, as on a link whose target is gone, gives false, so that entry is
        // left out and the listing goes on.
        std::error_code ignored;
        if (folders ? it->is_directory(ignored) : it->is_regular_file(ignored)) {
            names.push_back(std::move(name));
        }
    }
    // Names that differ only in case fall back to byte order, so "A.jpg" comes before "a.jpg" and
    // the rows keep the same order at a refresh.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = shown(a).compare(shown(b), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

// The test matters for the root: "/" and "home" give "/home", not "//home", while "/home" and "a"
// give "/home/a".
std::string joined(const std::string& folder, const std::string& name) {
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

} // namespace

FolderBrowser::FolderBrowser(bool multiple, QWidget* parent) : QWidget(parent) {
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(DirectoryListBox1, 0, 0);
    grid->addWidget(DriveComboBox1, 1, 0);
    grid->addWidget(FileListBox1, 0, 1, 2, 1);

    connect(DirectoryListBox1, &QListWidget::itemActivated, this, &FolderBrowser::folderActivated);
    connect(DriveComboBox1, &QComboBox::activated, this, &FolderBrowser::driveActivated);
    connect(FileListBox1, &QListWidget::itemActivated, this, &FolderBrowser::fileActivated);

    // The first fill comes last because it writes to all three lists.
    setFolder(QDir::currentPath().toStdString());
}

void FolderBrowser::setFolder(const std::string& folder) {
    // Works on the text alone, without asking the disk: "/a/b/../c" becomes "/a/c".
    fs::path path = fs::path(folder).lexically_normal();
    if (path.empty() || !path.is_absolute()) {
        path = fs::absolute(path);
    }
    std::error_code error;
    // Climbs to the nearest existing folder: with "/a/b/c" and "/a/b" gone, "/a" is shown. The
    // climb ends at "/" at the latest, which has no relative path left.
    while (!fs::is_directory(path, error) && path.has_relative_path()) {
        path = path.parent_path();
    }
    folder_ = path.string();
    // The size test keeps the root "/" from becoming an empty name.
    if (folder_.size() > 1 && folder_.ends_with('/')) {
        folder_.pop_back();
    }
    fillDrives();
    fillFolders();
    fillFiles();
}

void FolderBrowser::fillDrives() {
    DriveComboBox1->clear();
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) {
            roots << volume.rootPath();
        }
    }
    // The folder's own volume is added if the scan did not list it, so that the box can show it as
    // chosen.
    const QString current = QStorageInfo(shown(folder_)).rootPath();
    if (!current.isEmpty() && !roots.contains(current)) {
        roots << current;
    }
    roots.sort();
    DriveComboBox1->addItems(roots);
    // The index is looked up after the sort, which moves the entries. The activated signal comes
    // from user input alone, so this call does not lead back into setFolder.
    DriveComboBox1->setCurrentIndex(static_cast<int>(roots.indexOf(current)));
}

void FolderBrowser::fillFolders() {
    DirectoryListBox1->clear();
    folderPaths_.clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The path from the root down to the folder, then its subfolders.
    std::string path = "/";
    int level = 0;
    // Adds a row and its path together, which keeps row n of the list and folderPaths_[n] on the
    // same folder. The indent is part of the row's text, not of the path.
    const auto add = [&](const std::string& full, const std::string& name, const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, QString(2 * level, QLatin1Char(' ')) + shown(name),
                                         DirectoryListBox1);
        item->setToolTip(shown(full));
        folderPaths_.push_back(full);
    };
    add(path, path, open);
    // For "/home/bilder" the rows are "/", "/home" and "/home/bilder" at levels 0, 1 and 2; for
    // the root the loop adds nothing.
    for (const auto& part : fs::path(folder_).relative_path()) {
        ++level;
        path = joined(path, part.string());
        add(path, part.string(), open);
    }
    // The last row so far is the shown folder itself, so it is made current before its subfolders
    // follow.
    DirectoryListBox1->setCurrentRow(static_cast<int>(folderPaths_.size()) - 1);
    ++level;
    for (const std::string& name : entries(folder_, true)) {
        add(joined(folder_, name), name, closed);
    }
}

void FolderBrowser::fillFiles() {
    FileListBox1->clear();
    files_ = entries(folder_, false);
    for (const std::string& name : files_) {
        FileListBox1->addItem(shown(name));
    }
}

void FolderBrowser::folderActivated(QListWidgetItem* item) {
    const int row = DirectoryListBox1->row(item);
    if (row >= 0 && static_cast<std::size_t>(row) < folderPaths_.size()) {
        // The argument refers into folderPaths_, which the refill clears. This works because
        // setFolder copies the name into its own path first and does not read the argument again.
        setFolder(folderPaths_[static_cast<std::size_t>(row)]);
    }
}

void FolderBrowser::driveActivated(int index) {
    if (index >= 0) {
        setFolder(DriveComboBox1->itemText(index).toStdString());
    }
}

// A row outside the list throws std::out_of_range from the at() in fileName.
std::string FolderBrowser::fullPath(int row) const { return joined(folder_, fileName(row)); }

// The numbers hold until the next refill, after which a row can stand for another file.
std::vector<int> FolderBrowser::selectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < FileListBox1->count(); ++row) {
        if (FileListBox1->item(row)->isSelected()) {
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace bildax::filetools
