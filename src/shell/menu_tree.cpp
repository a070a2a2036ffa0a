/*
 * Turns a static table of rows into the menus of a given menu bar and returns maps that find the
 * created Qt objects by row name. buildMainMenu walks the rows once, in order; the level of a row
 * and of the one after it decides whether addMenu opens a menu or submenu, or addItem appends to
 * the one opened last. The order of the rows is therefore the structure of the menu. The objects
 * belong to the bar through their Qt parents, so the maps hold plain pointers that are valid no
 * longer than the bar.
 */
#include "shell/menu_tree.h"

#include "platform/ui/hints.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <iterator>

namespace bildax::shell {

namespace {

using L = MenuLevel;

// Copy is Ctrl+C and paste Ctrl+V, as everywhere else: pressing the usual
// copy keys must never replace the shown picture.
const MenuEntry kMenu[] = {
    {L::Menu, "FileMenu", "&Datei", "", ""},
    {L::Item, "OpenItem", "&Öffnen...", "F2", "Datei öffnen"},
    {L::Item, "SaveItem", "&Aufrufen...", "F4", "Aktuelle Datei speichern"},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Speichern1", "&Speichern", "", "Datei speichern"},
    {L::Item, "Speichernals1", "S&peichern als...", "", "Datei speichern als..."},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Suchen2", "S&uchen...", "", "Dateien suchen..."},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Druckereinstellung1", "Druckere&instellung...", "",
     "Druckereinstellungen verändern..."},
    {L::Item, "Drucken1", "&Drucken", "", "Angezeigte Grafik ausdrucken..."},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Auswhlen1", "Aus&wählen...", "", "TWAIN-Gerät auswählen..."},
    {L::Item, "Scannen1", "&Scannen...", "", "TWAIN - Gerät ansteuern"},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Clipbordansehen1", "Clipbord ansehen...", "", "Der Inhalt der Zwischenablage..."},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "loeschen1", "Löschen...", "", "Dateien löschen..."},
    {L::Item, "Zerstren1", "&Zerstören...", "", "Dateien zerstören..."},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Information1", "&Information...", "", "Informationen zur angezeigten Grafik..."},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "ExitItem", "&Beenden", "Alt+X", "Anwendung verlassen"},
    // Anchor of the recent-file entries, which go directly into this menu.
    {L::Item, "test1", "", "", "", false},

    {L::Menu, "Bearbeiten1", "&Bearbeiten", "", ""},
    {L::Item, "Rckgngig1", "&Rückgängig", "Ctrl+Z", "Die letzte Änderung aufheben..."},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Kopieren1", "&Kopieren", "Ctrl+C", "Grafik in Zwischenablage kopieren"},
    {L::Item, "Einfgen1", "&Einfügen", "Ctrl+V", "Grafik aus Zwischenablage einfügen"},
    {L::Item, "Lschen1", "&Löschen", "Del", "Anzeige löschen"},
    {L::Item, "Clip1", "Clip erstellen", "", "Teil der Grafik ausschneiden"},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "drehen1", "&Drehen", "", "Drehen"},
    {L::SubItem, "N90GradUhrzeigersinn1", "&90 Grad Uhrzeigersinn", "",
     "Grafik um 90 Grad im Uhrzeigersinn drehen"},
    {L::SubItem, "N90GradGegenuhrzeiger1", "9&0 Grad Gegenuhrzeigersinn", "",
     "Grafik um 90 Grad gegen den Uhrzeigersinn drehen"},
    {L::SubItem, nullptr, "", "", ""},
    {L::SubItem, "BeliebigeWinkel1", "&Beliebige Winkel...", "",
     "Grafik um beliebige Winkel drehen..."},
    {L::Item, "Kippen1", "&Kippen", "", "Grafik vertikal spiegeln.."},
    {L::Item, "Spiegeln1", "S&piegeln", "", "Grafik horizontal spiegeln"},
    {L::Item, "Gre1", "&Größe...", "", "Größe der Grafik verändern"},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Scharfzeichnen1", "Scharfzeichnen", "", "Scharfzeichnen"},
    {L::Item, "Weichzeichnen1", "Weichzeichnen", "", "Weichzeichnen"},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Invertieren1", "Invertieren", "", "Negativ"},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Graustufen1", "Graust&ufen", "", "In Graustufen umrechnen"},
    {L::Item, "Farbanzahl1", "&Farbanzahl", "", "Farbanzahl verändern"},
    {L::SubItem, "N16Farben1", "&16 Farben", "", "Auf 16 Farben herunterrechnen"},
    {L::SubItem, "N256Farben1", "&256 Farben...", "", "Auf 256 Farben herunterrechnen"},
    {L::SubItem, "N16MioFarben1", "16 &Mio Farben", "", "In 16 Mio Farben umwandeln"},
    {L::Item, "Helligkeit1", "Helligkeit...", "", "Helligkeit verändern"},
    {L::Item, "RGB1", "&RGB...", "", "Farbanteile verändern"},
    {L::Item, "Weiabgleich1", "&Weißabgleich", "", "Weißabgleich durchführen"},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Filteranwenden1", "Filter anwenden...", "", "Eigene Filter anwenden..."},
    {L::Item, "Umrandung1", "Umrandung...", "", "Umrandung um die Grafik..."},

    {L::Menu, "Slideshow1", "&Slideshow", "", ""},
    {L::Item, "Script1", "&Skript bearbeiten...", "", "Skripte bearbeiten"},
    {L::Item, "Scriptausfhren1", "Skript ausführen...", "", "Ein Skript ausführen"},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "ausVerzeichnis1", "Aus &Verzeichnis", "", "Dateien anzeigen"},

    {L::Menu, "Sonstiges1", "Sonstiges", "", "", false},
    {L::Item, "TextinGrafikverstecken1", "Text in Grafik verstecken...", "", "", false},
    {L::Item, "VerstecktenTextholen1", "Versteckten Text holen...", "", "", false},

    {L::Menu, "Optionen1", "&Einstellungen", "", ""},
    {L::Item, "Optionen2", "Optionen...", "F10", "Optionen verändern"},

    {L::Menu, "FOTEK1", "FOTEK", "", ""},
    {L::Item, "Info1", "&Abfrage...", "", "Anfrage bei FOTEK"},
    {L::Item, "Stichwortliste1", "&Suchen...", "", "Suche in FOTEK"},

    {L::Menu, "Hilfe2", "&Hilfe", "", ""},
    {L::Item, "Index1", "Inde&x...", "F1", "Index der Hilfe"},
    {L::Item, "About1", "&Info...", "", "Infos zum Programm"},
    {L::Item, "TipsundTricks2", "&Tips und Tricks...", "", "Tips und Tricks"},
    {L::Item, "Release2", "Release...", "", "Welche Version ??..."},
    // The maker's entries: support pages, the product help and four
    // picture-only dialogs.
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Support1", "&Support", "", "Hilfe und Hinweise zu BILDAX"},
    {L::SubItem, "SupportErsteSchritte1", "&Erste Schritte...", "", "Erste Schritte mit BILDAX"},
    {L::SubItem, "SupportFragen1", "&Häufige Fragen...", "", "Antworten auf häufige Fragen"},
    {L::SubItem, "SupportTasten1", "&Tastenkürzel...", "", "Die Tastenkürzel von BILDAX"},
    {L::SubItem, "SupportFormate1", "&Dateiformate...", "", "Welche Dateien BILDAX liest"},
    {L::SubItem, "SupportScannen1", "&Scannen und Drucken...", "",
     "Hinweise zum Scannen und Drucken"},
    {L::SubItem, "SupportDateien1", "Dateien im &Programmordner...", "",
     "Welche Dateien BILDAX im Programmordner hält"},
    {L::Item, "Produkthilfe1", "&Produkthilfe...", "", "Überblick über BILDAX"},
    {L::Item, nullptr, "", "", ""},
    {L::Item, "Vereinigung1", "&Gemeinschaft...", "", "BILDAX in der Gemeinschaft"},
    {L::Item, "Foruminfo1", "&Forum...", "", "Das Forum zu BILDAX"},
    {L::Item, "Webinfo1", "Im &Netz...", "", "BILDAX im Netz"},
    {L::Item, "Fingerprint1", "&Fingerabdruck...", "", "Der Fingerabdruck des Schlüssels"},
};

// Creates the menu for a top-level row or for an item that opens a submenu, and enters it in both
// maps under the same name. The parent owns the new menu, but the caller still has to insert it
// with addMenu, as parentage alone does not show it. The row needs a name, because a null one
// cannot become a map key. Its shortcut is not read, so a key sequence on such a row would have no
// effect.
QMenu* addMenu(MenuTree& tree, QWidget* parent, const MenuEntry& e) {
    auto* menu = new QMenu(QString::fromUtf8(e.caption), parent);
    menu->setObjectName(QString::fromLatin1(e.name));
    // The bar or the parent menu displays this action, not the QMenu itself. Status text and
    // visibility therefore go here: a row with visible set to false, such as "Sonstiges1", loses
    // its title and with it the way to its items.
    QAction* own = menu->menuAction();
    own->setObjectName(menu->objectName());
    ui::setHint(*own, QString::fromUtf8(e.hint));
    own->setVisible(e.visible);
    tree.menus[e.name] = menu;
    tree.actions[e.name] = own;
    return menu;
}

// Appends one row to the end of the given menu, which owns the new action. A separator gets no map
// entry and so cannot be looked up later.
void addItem(MenuTree& tree, QMenu& menu, const MenuEntry& e) {
    if (e.name == nullptr) {
        menu.addSeparator();
        return;
    }
    // Captions and hints contain umlauts and are read as UTF-8, whereas the names are plain ASCII.
    QAction* action = menu.addAction(QString::fromUtf8(e.caption));
    action->setObjectName(QString::fromLatin1(e.name));
    ui::setHint(*action, QString::fromUtf8(e.hint));
    if (*e.shortcut != '\0') {
        action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
    }
    action->setVisible(e.visible);
    // Names have to be unique across the whole table: a repeated one would overwrite this entry
    // and leave the earlier item visible but out of reach by name.
    tree.actions[e.name] = action;
}

} // namespace

// Hands out a view of the static table without copying it, so it stays valid for the whole run.
std::span<const MenuEntry> mainMenuTable() { return kMenu; }

// Relies on the table's order: the first row must be a Menu, since both pointers start as null,
// and a SubItem must come after the Item that opens its submenu. The bar is not cleared
// beforehand, so a second call on the same bar would add every menu again.
MenuTree buildMainMenu(QMenuBar& bar) {
    MenuTree tree;
    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
    for (auto it = std::begin(kMenu); it != std::end(kMenu); ++it) {
        const MenuEntry& e = *it;
        // An item becomes a submenu only through the row after it. "drehen1" is followed by the
        // SubItem "N90GradUhrzeigersinn1" and so opens one, while "Kippen1" is followed by another
        // Item and stays a plain entry. The end test comes first because the last row has no
        // successor to read.
        const bool opensSubmenu = e.level == L::Item && std::next(it) != std::end(kMenu) &&
                                  std::next(it)->level == L::SubItem;
        if (e.level == L::Menu) {
            menu = addMenu(tree, &bar, e);
            bar.addMenu(menu);
        } else if (opensSubmenu) {
            submenu = addMenu(tree, menu, e);
            menu->addMenu(submenu);
        } else {
            // The submenu pointer is kept after its last row but is used again only for SubItem
            // rows. Separators follow their level too: the one before "BeliebigeWinkel1" lands in
            // the submenu, and "Kippen1" after it returns to the menu.
            addItem(tree, e.level == L::SubItem ? *submenu : *menu, e);
        }
    }
    return tree;
}

} // namespace bildax::shell
