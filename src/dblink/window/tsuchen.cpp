/*
 * Builds the search dialog and ties it to search_, which does the talking with the database while
 * the dialog mostly forwards. Start hands it the search word, and a click on a hit asks it for a
 * preview. Answers come in over the bus topic through BILDAX12aExecuteMacro, go to search_ and
 * return through the SearchLinkHost methods near the end, which fill the list and preview or ask
 * the user. The outcome leaves through the global shell::SelectedFile: a double click on a hit
 * writes it, Abbruch empties it.
 */
#include "dblink/window/tsuchen.h"

#include "common/settings_keys.h"
#include "dblink/window/database_commands.h"
#include "dblink/window/preview_box.h"
#include "platform/dde/dbus_service.h"
#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "shell/lists/selected_file.h"
#include "shell/main_window.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace bildax::dblink {

namespace {

// The length goes along because a string_view need not end in a zero byte.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Null when no DatabaseCommands is attached; the constructor then serves no topic.
std::shared_ptr<dde::DbusService> serviceOf(shell::TSDIAppForm& form) {
    const auto* commands = form.part<DatabaseCommands>();
    return commands != nullptr ? commands->service() : nullptr;
}

// Falls back to a guard of its own instead of null, because search_ is built from *peerBoxes_ and
// must not dereference a null pointer.
std::shared_ptr<OneAtATime> peerBoxesOf(shell::TSDIAppForm& form) {
    const auto* commands = form.part<DatabaseCommands>();
    return commands != nullptr ? commands->peerBoxes() : std::make_shared<OneAtATime>();
}

} // namespace

Tsuchen::Tsuchen(shell::TSDIAppForm& form)
    : Tsuchen(&form, form.iniDatei(), serviceOf(form), peerBoxesOf(form)) {}

// peerBoxes_ must stay declared before search_, whose member initializer uses *peerBoxes_. service
// is copied, not moved, because the body still tests it; service_ holds it weakly, so the dialog
// does not keep the bus service alive.
Tsuchen::Tsuchen(QWidget* parent, IniFile& ini, std::shared_ptr<dde::DbusService> service,
                 std::shared_ptr<OneAtATime> peerBoxes)
    : ui::ProgramDialog(parent), ini_(ini), peerBoxes_(std::move(peerBoxes)), service_(service) {
    setObjectName(QStringLiteral("suchen"));
    setWindowTitle(QStringLiteral("Suche nach Begriffen"));
    resize(420, 300);

    Suchwort = new QLineEdit(this);
    Suchwort->setObjectName(QStringLiteral("Suchwort"));
    Suchwort->setMaxLength(kSuchwortLaenge);
    ui::setHint(*Suchwort, QStringLiteral("Suchbegriff angeben|Suchbegriff angeben"));
    auto* suchLabel = new QLabel(QStringLiteral("Such&begriff"), this);
    suchLabel->setBuddy(Suchwort);

    selfiles = new QListWidget(this);
    selfiles->setObjectName(QStringLiteral("selfiles"));
    selfiles->setSelectionMode(QAbstractItemView::SingleSelection);
    // Hits keep the order in which they were reported.
    selfiles->setSortingEnabled(false);
    ui::setHint(*selfiles,
                QStringLiteral("Liste der gefundenen Dateien|Liste der gefundenen Dateien"));
    auto* listLabel = new QLabel(QStringLiteral("Gefundene Dateien"), this);
    listLabel->setBuddy(selfiles);

    Image1 = new PreviewBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    ui::setHint(*Image1, QStringLiteral("Vorschau|Vorschau"));

    // "&Start" searches and leaves the dialog open; "Abbruch" closes it.
    BitBtn1 = new QPushButton(QStringLiteral("&Start"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    ui::setHint(*BitBtn1, QStringLiteral("Suche beginnen|Suche beginnen"));
    BitBtn2 = new QPushButton(QStringLiteral("Hilfe"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("Abbruch"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    setEscapeButton(BitBtn3);
    connect(BitBtn1, &QPushButton::clicked, this, &Tsuchen::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tsuchen::BitBtn2Click);
    // SelectedFile is emptied before reject() ends the dialog, so code that reacts to the closing
    // already finds it empty.
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        BitBtn3Click();
        reject();
    });

    auto* left = new QVBoxLayout;
    left->addWidget(suchLabel);
    left->addWidget(Suchwort);
    left->addWidget(listLabel);
    left->addWidget(selfiles, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Image1);
    right->addStretch(1);
    right->addWidget(BitBtn1);
    right->addWidget(BitBtn2);
    right->addWidget(BitBtn3);
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(left, 1);
    whole->addLayout(right);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NeueSuche1 = PopupMenu1->addAction(QStringLiteral("&Neue Suche..."));
    NeueSuche1->setObjectName(QStringLiteral("NeueSuche1"));
    Bildladen1 = PopupMenu1->addAction(QStringLiteral("&Bild laden..."));
    Bildladen1->setObjectName(QStringLiteral("Bildladen1"));
    Abbruch1 = PopupMenu1->addAction(QStringLiteral("&Abbruch"));
    Abbruch1->setObjectName(QStringLiteral("Abbruch1"));
    connect(NeueSuche1, &QAction::triggered, this, &Tsuchen::BitBtn1Click);
    connect(Bildladen1, &QAction::triggered, this, &Tsuchen::selfilesDblClick);
    connect(Abbruch1, &QAction::triggered, this, &Tsuchen::BitBtn3Click);

    connect(selfiles, &QListWidget::itemClicked, this, &Tsuchen::selfilesClick);
    // A double click anywhere in the list, on a hit or not.
    selfiles->viewport()->installEventFilter(this);

    if (service) {
        // The handler captures this, so it has to be withdrawn before the dialog goes; the
        // destructor does that.
        service->serveTopic(kSearchTopic, [this](const std::vector<std::string>& lines) {
            BILDAX12aExecuteMacro(lines);
        });
    }
}

// Stops the topic while search_ still exists, since members are destroyed only after this body.
// lock() gives null when the service ended first or was never passed in; then there is nothing to
// stop.
Tsuchen::~Tsuchen() {
    if (const auto service = service_.lock()) {
        service->stopTopic(kSearchTopic);
    }
}

void Tsuchen::onFirstShow() { Suchwort->setFocus(); }

// Read anew at each showing, because the dialog lives on between showings and the setting may have
// changed meanwhile.
void Tsuchen::onShow() { search_.programmSetzen(settings::read(ini_, settings::kDdeFotek)); }

void Tsuchen::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

// Watches the viewport because an item view receives its mouse events there. The double click is
// consumed, so the list itself does not handle it as well.
bool Tsuchen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == selfiles->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        selfilesDblClick();
        return true;
    }
    return ui::ProgramDialog::eventFilter(watched, event);
}

// Goes by the selection, not by the current item, which a list can keep while nothing is selected.
std::optional<std::string> Tsuchen::gewaehlterTreffer() const {
    const auto selected = selfiles->selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return selected.constFirst()->text().toStdString();
}

void Tsuchen::BitBtn1Click() { search_.starteSuche(Suchwort->text().toStdString()); }

void Tsuchen::BitBtn2Click() { showHelp(kHilfeKontext); }

void Tsuchen::BitBtn3Click() { shell::SelectedFile.clear(); }

// The optional is passed on even when empty, for instance after a Ctrl click that deselects the
// hit.
void Tsuchen::selfilesClick() { search_.vorschauAnfordern(gewaehlterTreffer()); }

// Accepts even without a selection; SelectedFile then keeps its former value, so an accepted
// dialog alone does not prove a new pick.
void Tsuchen::selfilesDblClick() {
    if (const auto treffer = gewaehlterTreffer()) {
        shell::SelectedFile = *treffer;
    }
    accept();
}

void Tsuchen::BILDAX12aExecuteMacro(const std::vector<std::string>& lines) {
    search_.BILDAX12aExecuteMacro(lines);
}

bool Tsuchen::askYesNo(std::string_view text) {
    return ui::interaction().question(this, toQString(text), ui::QuestionButtons::JaNein,
                                      ui::Icon::Information) == ui::Answer::Ja;
}

void Tsuchen::message(std::string_view text) { ui::interaction().message(this, toQString(text)); }

void Tsuchen::clearHitsAndPreview() {
    selfiles->clear();
    Image1->empty();
}

// Replaces the list, never appends. clear() also drops the selection, so gewaehlterTreffer gives
// nullopt until the next pick.
void Tsuchen::setHits(const std::vector<std::string>& hits) {
    selfiles->clear();
    for (const auto& hit : hits) {
        selfiles->addItem(QString::fromStdString(hit));
    }
}

void Tsuchen::loadPreview(const std::string& name, Vorschauart art) { Image1->load(name, art); }

} // namespace bildax::dblink
