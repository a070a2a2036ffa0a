#include "shell/tool_bars.h"

#include "platform/dock/dock_bar.h"
#include "platform/dock/fly_over_button.h"
#include "platform/dock/folder_edit.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/hints.h"

#include <QComboBox>
#include <QLineEdit>

#include <optional>

namespace bildax::shell {

namespace {

constexpr int kButtonSize = 25;
constexpr int kGroupGap = 8;
// Both bars are thicker than their 25-pixel buttons, by 16 pixels here and by 8 for the function
// bar.
constexpr int kHauptdockHeight = 41;
constexpr int kFunktionbarWidth = 33;

using ui::Glyph;

struct ButtonRow {
    const char* name;
    const char* hint;           // "tooltip|status text", or one text for both
    const char* caption;        // shown instead of a glyph; nullptr: the glyph
    std::optional<Glyph> glyph; // the program's own (no icon theme on the start path)
};

void addButton(ToolBars& bars, dock::DockBar& bar, const ButtonRow& row) {
    auto* button = new dock::FlyOverButton(&bar);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setFixedSize(kButtonSize, kButtonSize);
    if (row.caption != nullptr) {
        button->setText(QString::fromLatin1(row.caption));
    } else if (row.glyph) {
        button->setIcon(ui::glyphIcon(*row.glyph));
    }
    ui::setHint(*button, QString::fromUtf8(row.hint));
    bar.addWidget(button);
    bars.buttons[row.name] = button;
}

void fillHauptdock(ToolBars& bars, dock::DockBar& bar) {
    addButton(bars, bar, {"OpenBtn", "Datei anzeigen", nullptr, Glyph::OpenFolder});
    addButton(bars, bar, {"ablage", "Datei aufrufen", nullptr, Glyph::FileList});
    addButton(bars, bar, {"clearbtn", "Bild aus Anzeige löschen", nullptr, Glyph::Clear});
    bar.addSpacer(kGroupGap);
    addButton(bars, bar, {"rsFlyOverButton1", "Nach Dateien suchen", nullptr, Glyph::FindFiles});
    bar.addSpacer(kGroupGap);
    addButton(
        bars, bar,
        {"askftk", "Infos zur gezeigten\nGrafik abfragen|Infos abfragen", nullptr, Glyph::Info});
    addButton(bars, bar, {"searchftk", "Einträge suchen", nullptr, Glyph::Find});
    bar.addSpacer(kGroupGap);

    bars.slideverz = new dock::FolderEdit(&bar);
    bars.slideverz->setObjectName(QStringLiteral("slideverz"));
    ui::setHint(*bars.slideverz, QStringLiteral("Verzeichnis der Slideshow"));
    ui::setHint(*bars.slideverz->field(), QStringLiteral("Verzeichnis der Slideshow"));
    bar.addWidget(bars.slideverz);
    addButton(bars, bar, {"startslide", "Slideshow starten", nullptr, Glyph::Play});
    bar.addSpacer(kGroupGap);

    bars.anzeige = new QComboBox(&bar);
    bars.anzeige->setObjectName(QStringLiteral("anzeige"));
    bars.anzeige->addItems({QStringLiteral("400 %"), QStringLiteral("200 %"),
                            QStringLiteral("100 %"), QStringLiteral("75 %"), QStringLiteral("50 %"),
                            QStringLiteral("33 %"), QStringLiteral("10 %")});
    ui::setHint(*bars.anzeige, QStringLiteral("Größe der Anzeige"));
    bar.addWidget(bars.anzeige);
    bar.addSpacer(kGroupGap);

    addButton(bars, bar, {"setting", "Optionen bearbeiten", nullptr, Glyph::Options});
    addButton(bars, bar, {"helpbtn", "Index der\nHilfe|Hilfeindex", nullptr, Glyph::Help});
}

void fillFunktionbar(ToolBars& bars, dock::DockBar& bar) {
    addButton(bars, bar, {"grbutton1", "Drehen um beliebige Winkel", nullptr, Glyph::Rotate});
    addButton(bars, bar, {"grbutton2", "Größe verändern", nullptr, Glyph::Resize});
    addButton(bars, bar, {"grbutton3", "Spiegeln", nullptr, Glyph::Mirror});
    bar.addSpacer(kGroupGap);
    addButton(bars, bar, {"grbutton4", "In 16 Farben umrechnen", "16", std::nullopt});
    addButton(bars, bar, {"grbutton5", "In 256 Farben umrechnen", "256", std::nullopt});
    addButton(bars, bar, {"grbutton6", "In Truecolor umrechnen", "16M", std::nullopt});
    bar.addSpacer(kGroupGap);
    addButton(bars, bar, {"grbutton7", "Farben ändern", nullptr, Glyph::Colours});
    addButton(bars, bar, {"grbutton8", "Invertieren", nullptr, Glyph::Invert});
    addButton(bars, bar, {"grbutton9", "Helligkeit verändern", nullptr, Glyph::Brightness});
    bar.addSpacer(kGroupGap);
    addButton(bars, bar, {"grbutton10", "Eigene Filter anwenden", nullptr, Glyph::Filter});
}

} // namespace

// The struct is returned by value but holds bare pointers; the widgets themselves belong to their
// Qt parents.
ToolBars buildToolBars(QWidget* parent) {
    ToolBars bars;
    bars.hauptdock = new dock::DockBar(QStringLiteral("hauptdock"), parent);
    bars.funktionbar = new dock::DockBar(QStringLiteral("funktionbar"), parent);
    for (dock::DockBar* bar : {bars.hauptdock, bars.funktionbar}) {
        // 19 pixels, six less than a button's side.
        bar->setIconSize(QSize(kButtonSize - 6, kButtonSize - 6));
        bar->setDockByDoubleClick(true);
    }
    bars.hauptdock->setThickness(kHauptdockHeight);
    bars.funktionbar->setThickness(kFunktionbarWidth);
    fillHauptdock(bars, *bars.hauptdock);
    fillFunktionbar(bars, *bars.funktionbar);
    return bars;
}

} // namespace bildax::shell
