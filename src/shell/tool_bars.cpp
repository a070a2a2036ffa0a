/*
 * Creates the two dock bars and fills them with buttons, a folder field and the zoom list.
 * buildToolBars makes and sizes the bars, then hands each to its fill function, which adds the
 * controls in the order they appear. Buttons pass through addButton, which also enters them by
 * name in the map of ToolBars; the folder field and the zoom list get members of their own. No
 * click is connected here: callers reach the controls through the returned struct.
 */
#include "shell/tool_bars.h"

#include "platform/dock/dock_bar.h"
#include "platform/dock/fly_over_button.h"
#include "platform/dock/folder_edit.h"
#include "platform/ui/hints.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>

namespace bildax::shell {

namespace {

constexpr int kButtonSize = 25;
constexpr int kGroupGap = 8;
// Both bars are thicker than their 25-pixel buttons, by 16 pixels here and by 8 for the function
// bar.
constexpr int kHauptdockHeight = 41;
constexpr int kFunktionbarWidth = 33;

// One button as plain data. The pointers refer to string literals, so a row can be a temporary.
struct ButtonRow {
    // Object name and map key at once, so it must be unique across both bars: a second row of the
    // same name would take over the first one's map entry. The work lock asks for its buttons by
    // these names too.
    const char* name;
    const char* hint;    // "tooltip|status text", or one text for both
    const char* caption; // shown instead of a glyph; nullptr: the glyph
    QStyle::StandardPixmap glyph;
};

void addButton(ToolBars& bars, dock::DockBar& bar, const ButtonRow& row) {
    // The bar is the parent and deletes the button; the map only points to it and must not be used
    // after the bar is gone.
    auto* button = new dock::FlyOverButton(&bar);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setFixedSize(kButtonSize, kButtonSize);
    // A caption wins over the glyph, so rows such as "16M" pass SP_CustomBase merely to fill the
    // field.
    if (row.caption != nullptr) {
        button->setText(QString::fromLatin1(row.caption));
    } else {
        button->setIcon(bar.style()->standardIcon(row.glyph));
    }
    // Hints hold umlauts and are read as UTF-8; names and captions are plain ASCII, for which
    // Latin-1 does.
    ui::setHint(*button, QString::fromUtf8(row.hint));
    bar.addWidget(button);
    bars.buttons[row.name] = button;
}

// Besides the buttons, this sets bars.slideverz and bars.anzeige, which stay null until then.
void fillHauptdock(ToolBars& bars, dock::DockBar& bar) {
    addButton(bars, bar, {"OpenBtn", "Datei anzeigen", nullptr, QStyle::SP_DialogOpenButton});
    addButton(bars, bar, {"ablage", "Datei aufrufen", nullptr, QStyle::SP_FileDialogListView});
    addButton(bars, bar,
              {"clearbtn", "Bild aus Anzeige löschen", nullptr, QStyle::SP_DialogDiscardButton});
    bar.addSpacer(kGroupGap);
    addButton(
        bars, bar,
        {"rsFlyOverButton1", "Nach Dateien suchen", nullptr, QStyle::SP_FileDialogContentsView});
    bar.addSpacer(kGroupGap);
    // The tooltip is broken into two lines, so the status line gets a one-line text of its own
    // after the bar.
    addButton(bars, bar,
              {"askftk", "Infos zur gezeigten\nGrafik abfragen|Infos abfragen", nullptr,
               QStyle::SP_MessageBoxInformation});
    addButton(bars, bar, {"searchftk", "Einträge suchen", nullptr, QStyle::SP_FileDialogStart});
    bar.addSpacer(kGroupGap);

    bars.slideverz = new dock::FolderEdit(&bar);
    bars.slideverz->setObjectName(QStringLiteral("slideverz"));
    ui::setHint(*bars.slideverz, QStringLiteral("Verzeichnis der Slideshow"));
    // The inner field gets the hint as well, so the text is there whichever of the two widgets the
    // pointer is over.
    ui::setHint(*bars.slideverz->field(), QStringLiteral("Verzeichnis der Slideshow"));
    bar.addWidget(bars.slideverz);
    addButton(bars, bar, {"startslide", "Slideshow starten", nullptr, QStyle::SP_MediaPlay});
    bar.addSpacer(kGroupGap);

    bars.anzeige = new QComboBox(&bar);
    bars.anzeige->setObjectName(QStringLiteral("anzeige"));
    // The order must match the ZoomItem enum, so that a list index is also a zoom item: index 0 is
    // 400 %, 2 is 100 % and 6 is 10 %. Filling an empty combo box selects its first item, so the
    // list stands at 400 % until another is set.
    bars.anzeige->addItems({QStringLiteral("400 %"), QStringLiteral("200 %"),
                            QStringLiteral("100 %"), QStringLiteral("75 %"), QStringLiteral("50 %"),
                            QStringLiteral("33 %"), QStringLiteral("10 %")});
    ui::setHint(*bars.anzeige, QStringLiteral("Größe der Anzeige"));
    bar.addWidget(bars.anzeige);
    bar.addSpacer(kGroupGap);

    addButton(bars, bar,
              {"setting", "Optionen bearbeiten", nullptr, QStyle::SP_FileDialogDetailedView});
    addButton(bars, bar,
              {"helpbtn", "Index der\nHilfe|Hilfeindex", nullptr, QStyle::SP_DialogHelpButton});
}

void fillFunktionbar(ToolBars& bars, dock::DockBar& bar) {
    addButton(bars, bar,
              {"grbutton1", "Drehen um beliebige Winkel", nullptr, QStyle::SP_BrowserReload});
    addButton(bars, bar, {"grbutton2", "Größe verändern", nullptr, QStyle::SP_TitleBarMaxButton});
    addButton(bars, bar, {"grbutton3", "Spiegeln", nullptr, QStyle::SP_ArrowRight});
    bar.addSpacer(kGroupGap);
    // The three colour-depth buttons show their number of colours as text instead of a glyph.
    addButton(bars, bar, {"grbutton4", "In 16 Farben umrechnen", "16", QStyle::SP_CustomBase});
    addButton(bars, bar, {"grbutton5", "In 256 Farben umrechnen", "256", QStyle::SP_CustomBase});
    addButton(bars, bar, {"grbutton6", "In Truecolor umrechnen", "16M", QStyle::SP_CustomBase});
    bar.addSpacer(kGroupGap);
    addButton(bars, bar, {"grbutton7", "Farben ändern", nullptr, QStyle::SP_DesktopIcon});
    addButton(bars, bar, {"grbutton8", "Invertieren", nullptr, QStyle::SP_BrowserStop});
    addButton(bars, bar,
              {"grbutton9", "Helligkeit verändern", nullptr, QStyle::SP_DialogYesButton});
    bar.addSpacer(kGroupGap);
    addButton(bars, bar,
              {"grbutton10", "Eigene Filter anwenden", nullptr, QStyle::SP_FileDialogInfoView});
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
