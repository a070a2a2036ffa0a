// The history of opened files and the recent-file list in the File menu,
// both fed by the open road after each successful import.
//
// The history is loaded when the main window is first shown and saved when
// it closes; the File menu's "Aufrufen..." shows it in TFileliste. The
// recent list is loaded at the same first showing, shows its five entries
// directly in the File menu after the anchor item test1 and is written back
// whole when the program ends.
#pragma once

#include "common/file_lists.h"

#include <string>
#include <vector>

class QAction;

namespace bildax::shell {

class OpenRoads;
class TSDIAppForm;

class Dateilisten {
public:
    // Becomes the open road's list of remembered names.
    Dateilisten(TSDIAppForm& form, OpenRoads& open);
    // Writes the recent list back when it was loaded.
    ~Dateilisten();
    Dateilisten(const Dateilisten&) = delete;
    Dateilisten& operator=(const Dateilisten&) = delete;

    void Fileliste_laden() { fileliste_.Fileliste_laden(); }
    void Fileliste_speichern() { fileliste_.Fileliste_speichern(); }
    void Add_tofilelist(const std::string& name) { fileliste_.Add_tofilelist(name); }
    // The recent list's add operation: the entries in the File menu follow.
    void recentAdd(const std::string& name);

    void SaveItemClick();
    void recentMRUItemClick(const std::string& fileName);

    const Fileliste& fileliste() const { return fileliste_; }
    const RecentFiles& recent() const { return recent_; }
    // The File menu items of the recent list, newest first; the items of
    // unused places are hidden.
    const std::vector<QAction*>& recentActions() const { return recentActions_; }

private:
    void recentLaden();
    void recentSpeichern();
    void recentMenue();

    TSDIAppForm& form_;
    OpenRoads& open_;
    Fileliste fileliste_;
    RecentFiles recent_;
    std::vector<QAction*> recentActions_;
    bool recentGeladen_ = false;
};

} // namespace bildax::shell
