#include "shell/lists/dateilisten.h"

#include "platform/ui/interaction.h"
#include "shell/lists/selected_file.h"
#include "shell/lists/tfileliste.h"
#include "shell/main_window.h"
#include "shell/open/open_roads.h"

#include <QAction>
#include <QMenu>

namespace bildax::shell {

namespace {

// "&1 /bilder/a.jpg": numbered, the name whole, its own "&" kept as text.
QString menuCaption(std::size_t index, const std::string& name) {
    QString text = QString::fromStdString(name);
    text.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 ").arg(index + 1) + text;
}

} // namespace

Dateilisten::Dateilisten(TSDIAppForm& form, OpenRoads& open)
    : form_(form), open_(open), fileliste_(form.iniPfad()) {
    open_.setRemember([this](const std::string& name) {
        Add_tofilelist(name);
        recentAdd(name);
    });
    form_.connectCommand("SaveItem", [this] { SaveItemClick(); });
    form_.connectCommand("ablage", [this] { SaveItemClick(); });
    form_.setShowHook(ShowStep::RecentListe, [this] { recentLaden(); });
    form_.setShowHook(ShowStep::FilelisteLaden, [this] { Fileliste_laden(); });
    form_.setCloseHook(CloseStep::FilelisteSpeichern, [this] { Fileliste_speichern(); });

    // One menu item per place of the list, directly after the anchor, hidden
    // while unused. The name is read when the item is chosen, so an item
    // whose list changes while it opens its file stays valid.
    QMenu& fileMenu = form_.menu("FileMenu");
    const QList<QAction*> items = fileMenu.actions();
    const qsizetype anchor = items.indexOf(&form_.action("test1"));
    QAction* before = anchor >= 0 && anchor + 1 < items.size() ? items[anchor + 1] : nullptr;
    for (std::size_t i = 0; i < RecentFiles::kMaxEntries; ++i) {
        auto* entry = new QAction(&fileMenu);
        entry->setObjectName(QStringLiteral("recentMRU%1").arg(i));
        entry->setVisible(false);
        QObject::connect(entry, &QAction::triggered, entry, [this, entry] {
            recentMRUItemClick(entry->data().toString().toStdString());
        });
        fileMenu.insertAction(before, entry);
        recentActions_.push_back(entry);
    }
}

Dateilisten::~Dateilisten() {
    open_.setRemember({});
    recentSpeichern();
}

void Dateilisten::recentLaden() {
    recent_.load(form_.iniDatei());
    recentGeladen_ = true;
    recentMenue();
}

void Dateilisten::recentSpeichern() {
    // A list that was never loaded would erase the stored one.
    if (recentGeladen_) {
        (void)recent_.save(form_.iniDatei());
    }
}

void Dateilisten::recentAdd(const std::string& name) {
    recent_.add(name);
    recentMenue();
}

void Dateilisten::recentMenue() {
    const std::vector<std::string>& names = recent_.entries();
    for (std::size_t i = 0; i < recentActions_.size(); ++i) {
        QAction* entry = recentActions_[i];
        const bool used = i < names.size();
        entry->setText(used ? menuCaption(i, names[i]) : QString());
        entry->setData(used ? QString::fromStdString(names[i]) : QString());
        entry->setVisible(used);
    }
}

void Dateilisten::SaveItemClick() {
    ui::interaction().exec(form_.dialog<TFileliste>());
    if (!SelectedFile.empty()) {
        const std::string name = SelectedFile;
        open_.openForUser(name, OpenRoads::Lock::Yes);
    }
}

void Dateilisten::recentMRUItemClick(const std::string& fileName) {
    // The recent entry opens without the work lock.
    open_.openForUser(fileName, OpenRoads::Lock::No);
}

} // namespace bildax::shell
