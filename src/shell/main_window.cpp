// The main window's construction, its first showing and its closing, and its
// lookups by name. Display, lock and menu state are in their own files.
#include "shell/main_window.h"

#include "common/settings_keys.h"
#include "platform/dock/dock_bar.h"
#include "platform/dock/folder_edit.h"
#include "platform/fximage/fx_image.h"
#include "platform/globalmem/global_memory.h"
#include "shell/dock_look.h"
#include "shell/menu_tree.h"
#include "shell/tool_bars.h"
#include "shell/zoom.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusTipEvent>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace bildax::shell {

namespace {

// Sizes in pixels. The hint panel has no constant because it takes the rest: in a bar 800 wide,
// 800 - 184 - 184 - 80 and three gaps of 1 leave 349.
constexpr int kPanelHeight = 22;
constexpr int kClipsWidth = 184;
constexpr int kMausposWidth = 184;
constexpr int kUhrWidth = 80;
// The picture control's effect as the window is designed.
constexpr int kDesignEffect = 41;

QLabel* statusPanel(QWidget* parent, const char* name, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(2);
    // A width of 0 means no fixed width, so the layout may stretch the panel.
    if (width > 0) {
        label->setFixedWidth(width);
    }
    return label;
}

// Shared by action(), menu() and button(). The maps hold pointers, so a const map still yields a
// changeable object. The maps' std::less<> lets find take the string_view without building a
// string. The error names the kind and the key, such as "menu unknown: abc".
template <class Map> auto& lookup(const Map& map, std::string_view name, const char* what) {
    const auto it = map.find(name);
    if (it == map.end()) {
        throw std::out_of_range(std::string(what) + " unknown: " + std::string(name));
    }
    return *it->second;
}

} // namespace

// Drops one slash at most: "/a/b/" gives "/a/b", "/" gives an empty string, and an empty string
// stays empty.
std::string ohneSchraegstrich(std::string_view folder) {
    std::string f(folder);
    if (!f.empty() && f.back() == '/') {
        f.pop_back();
    }
    return f;
}

QString uhrzeitFormat(const QString& longTimeFormat) {
    // Drops the zone letters ("t") outside quoted text; the 80 pixels of the
    // clock panel hold the time itself.
    QString format;
    // Quotes are copied to the result and switch the state. A doubled quote switches it twice and
    // so changes nothing.
    bool quoted = false;
    for (const QChar c : longTimeFormat) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        }
        if (quoted || c != QLatin1Char('t')) {
            format += c;
        }
    }
    // Removes the blank left in front of a dropped zone: "HH:mm:ss t" ends as "HH:mm:ss".
    return format.trimmed();
}

std::string iniPfadFuer(std::string_view programmOrdner) {
    return ohneSchraegstrich(programmOrdner) + "/pikt12.ini";
}

TSDIAppForm::TSDIAppForm(IniFile& iniDatei, StartValues start, QWidget* parent)
    : QMainWindow(parent), iniDatei_(iniDatei), start_(std::move(start)) {
    setObjectName(QStringLiteral("SDIAppForm"));
    setWindowTitle(QString::fromLatin1(kBanner));
    // Done before anything reads the folder, so iniPfad() and the parts attached later see one
    // form of it.
    start_.programmOrdner = ohneSchraegstrich(start_.programmOrdner);
    // The order matters: connectOwnHandlers looks up the buttons, menus and Timer1 made by the two
    // calls before it. The event filter follows because it writes to Statusbar.
    buildLayout();
    buildMenus();
    connectOwnHandlers();
    // FormCreate: the hint line and the key preview see every control.
    qApp->installEventFilter(this);
    Timer1->start();
}

// The filter goes first, since it uses controls that are about to disappear. Parts are popped from
// the back because a vector promises no order for destroying its elements, and their destructors
// may still use the window: Dateilisten writes its recent list through iniDatei(). The settings
// object must therefore outlive the window. Emptying forms_ here also means that a form which is a
// Qt child as well is deleted only once, as it leaves its parent when destroyed.
TSDIAppForm::~TSDIAppForm() {
    qApp->removeEventFilter(this);
    while (!parts_.empty()) {
        parts_.pop_back();
    }
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    freePictures(); // when the window was never shown and closed
}

// Setting the handle to 0 after freeing makes a second call do nothing, which matters because both
// FormClose and the destructor call this. The two handles must never be the same memory, or it
// would be freed twice; undoDib is for that reason a copy.
void TSDIAppForm::freePictures() {
    for (PictureHandle* h : {&bild.aktDib, &bild.undoDib}) {
        if (*h != 0) {
            mem::GlobalFree(*h);
            h->h_ = 0;
        }
    }
}

void TSDIAppForm::buildLayout() {
    ToolBars bars = buildToolBars(this);
    hauptdock = bars.hauptdock;
    funktionbar = bars.funktionbar;
    anzeige = bars.anzeige;
    slideverz = bars.slideverz;
    buttons_ = std::move(bars.buttons);
    addToolBar(Qt::TopToolBarArea, hauptdock);
    addToolBar(Qt::RightToolBarArea, funktionbar);
    // As designed: black gradient; the settings apply when first shown.
    hauptdock->setBackgroundColor(Qt::black);
    hauptdock->setBackgroundStyle(dock::Background::Gradient);
    funktionbar->setBackgroundColor(Qt::black);
    funktionbar->setBackgroundStyle(dock::Background::Gradient);
    anzeige->setCurrentIndex(Zoom100);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel1Layout = new QVBoxLayout(Panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 0);
    ScrollBox = new QScrollArea(Panel1);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // The picture keeps its own size, and scroll bars appear when it is larger than the area.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Created without a parent; setWidget below makes the scroll area its owner.
    Image = new fx::FxImage;
    Image->setObjectName(QStringLiteral("Image"));
    Image->setEffect(kDesignEffect);
    Image->setFixedSize(0, 0);
    ScrollBox->setWidget(Image);
    panel1Layout->addWidget(ScrollBox);
    column->addWidget(Panel1, 1);

    Panel = new QWidget(central);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFixedHeight(kPanelHeight);
    auto* row = new QHBoxLayout(Panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    Statusbar = statusPanel(Panel, "Statusbar", 0);
    clips = statusPanel(Panel, "clips", kClipsWidth);
    mauspos = statusPanel(Panel, "mauspos", kMausposWidth);
    Uhr = statusPanel(Panel, "Uhr", kUhrWidth);
    row->addWidget(Statusbar, 1);
    row->addWidget(clips);
    row->addWidget(mauspos);
    row->addWidget(Uhr);
    column->addWidget(Panel);
    setCentralWidget(central);

    // Only prepared here. The constructor starts it after its handler is connected.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(std::chrono::seconds(1));
}

void TSDIAppForm::buildMenus() {
    MenuTree tree = buildMainMenu(*menuBar());
    actions_ = std::move(tree.actions);
    menus_ = std::move(tree.menus);
}

// An unknown name throws from the lookups, so a renamed menu item or button stops the start at
// once instead of leaving a dead command.
void TSDIAppForm::connectOwnHandlers() {
    connect(&menu("FileMenu"), &QMenu::aboutToShow, this, &TSDIAppForm::FileMenuClick);
    connect(&menu("Bearbeiten1"), &QMenu::aboutToShow, this, &TSDIAppForm::Bearbeiten1Click);
    connectCommand("ExitItem", [this] { ExitItemClick(); });
    connectCommand("clearbtn", [this] { clearbtnClick(); });
    connectCommand("Lschen1", [this] { Lschen1Click(); });
    // activated comes only from a choice by the user. The setCurrentIndex calls in buildLayout and
    // FormShow therefore do not run anzeigeChange.
    connect(anzeige, &QComboBox::activated, this, [this] { anzeigeChange(); });
    connect(Timer1, &QTimer::timeout, this, &TSDIAppForm::Timer1Timer);
}

QAction& TSDIAppForm::action(std::string_view name) const {
    return lookup(actions_, name, "menu item");
}

QMenu& TSDIAppForm::menu(std::string_view name) const { return lookup(menus_, name, "menu"); }

QAbstractButton& TSDIAppForm::button(std::string_view name) const {
    return lookup(buttons_, name, "button");
}

// Menu items are searched first, so a name found there never reaches a button of the same name.
// Each call adds a connection: unlike the hook slots, a second handler for a name runs in addition
// to the first.
void TSDIAppForm::connectCommand(std::string_view name, std::function<void()> handler) {
    if (const auto it = actions_.find(name); it != actions_.end()) {
        // The inner lambda drops the signal's checked argument, which the handler does not take.
        connect(it->second, &QAction::triggered, this, [handler] { handler(); });
        return;
    }
    connect(&button(name), &QAbstractButton::clicked, this, [handler] { handler(); });
}

namespace {

// A step belongs to one part: a second part filling it is a wiring fault,
// found when the parts are attached.
void fill(std::function<void()>& slot, std::function<void()> hook, const char* what) {
    if (slot && hook) {
        throw std::logic_error(std::string(what) + " step filled twice");
    }
    slot = std::move(hook);
}

} // namespace

// at() checks the range, so passing ShowStep::Count throws std::out_of_range instead of writing
// past the array.
void TSDIAppForm::setShowHook(ShowStep step, std::function<void()> hook) {
    fill(showHooks_.at(static_cast<std::size_t>(step)), std::move(hook), "show");
}

void TSDIAppForm::setCloseHook(CloseStep step, std::function<void()> hook) {
    fill(closeHooks_.at(static_cast<std::size_t>(step)), std::move(hook), "close");
}

// A step without a hook is skipped. The hook runs from its slot, so it must not replace its own
// step while running.
void TSDIAppForm::runShowHook(ShowStep step) {
    if (const auto& hook = showHooks_.at(static_cast<std::size_t>(step))) {
        hook();
    }
}

void TSDIAppForm::runCloseHook(CloseStep step) {
    if (const auto& hook = closeHooks_.at(static_cast<std::size_t>(step))) {
        hook();
    }
}

void TSDIAppForm::addForm(std::string className, std::unique_ptr<QWidget> form) {
    forms_.push_back({std::move(className), std::move(form), std::nullopt, {}});
}

void TSDIAppForm::addLateForm(std::string className, std::type_index type, FormFactory create) {
    forms_.push_back({std::move(className), nullptr, type,
                      [this, create = std::move(create)] { return create(*this); }});
}

void TSDIAppForm::make(FormSlot& slot) {
    // Taken out while the window is made: a lookup of it from its own
    // constructor finds nothing instead of making it twice; a failure leaves
    // it to be tried again.
    auto create = std::exchange(slot.create, {});
    try {
        slot.window = create();
    } catch (...) {
        slot.create = std::move(create);
        throw;
    }
}

bool TSDIAppForm::makeNextLate() const {
    for (FormSlot& slot : forms_) {
        if (slot.window == nullptr && slot.create) {
            make(slot);
            return true;
        }
    }
    return false;
}

std::vector<std::string> TSDIAppForm::formNames() const {
    std::vector<std::string> names;
    for (const FormSlot& slot : forms_) {
        names.push_back(slot.className);
    }
    return names;
}

void TSDIAppForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        // Set before FormShow runs, because a hook may cause another show event, which would
        // otherwise start the whole sequence again.
        shown_ = true;
        FormShow();
    }
}

void TSDIAppForm::closeEvent(QCloseEvent* event) {
    if (work_.running()) {
        // FormClose frees the picture and the undo copy that the work lower on
        // the stack still uses: the close is asked again when that work ends.
        event->ignore();
        work_.afterWork([this] {
            QMetaObject::invokeMethod(
                this, [this] { close(); }, Qt::QueuedConnection);
        });
        return;
    }
    if (shown_ && !closed_) {
        closed_ = true;
        FormClose();
    }
    event->accept();
}

// Runs once, at the first showing. It alternates between resetting the window's own state and the
// hooks filled by the attached parts, so the sequence of the calls is the order in which parts may
// rely on each other.
void TSDIAppForm::FormShow() {
    runShowHook(ShowStep::Zugang);
    action("Speichern1").setEnabled(false);
    action("Speichernals1").setEnabled(false);
    bild.aktDateiname.clear();
    bild.letzterDateiname.clear();
    anzeige->setCurrentIndex(Zoom100);
    runShowHook(ShowStep::ImportFlags);
    clip_zuruecksetzen();
    bild.clipZiehen = false;
    runShowHook(ShowStep::Weichmatrix);
    runShowHook(ShowStep::SlideListe);
    const QString initial = QString::fromStdString(
        settings::read(iniDatei_, settings::kSlideshowInitial, start_.programmOrdner));
    slideverz->setStartFolder(initial);
    slideverz->setText(initial);
    runShowHook(ShowStep::TwainStart);
    // The bars are already in the window from buildLayout, so these calls only move them to their
    // areas.
    addToolBar(Qt::TopToolBarArea, hauptdock);
    addToolBar(Qt::RightToolBarArea, funktionbar);
    docks_einfaerben();
    runShowHook(ShowStep::RecentListe);
    runShowHook(ShowStep::AusContainer);
    runShowHook(ShowStep::DdePfad);
    // Hooks run before this point would still draw the generator's default sequence, which is the
    // same at each start.
    zufall_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    runShowHook(ShowStep::FilelisteLaden);
    // Comes last so that a file opened in this step is added to a history and a recent list that
    // are already loaded.
    runShowHook(ShowStep::ErsteDatei);
}

void TSDIAppForm::FormClose() {
    settings::write(iniDatei_, settings::kSlideshowInitial, slideverz->text().toStdString());
    runCloseHook(CloseStep::SlideListe);
    runCloseHook(CloseStep::TwainEnde);
    runCloseHook(CloseStep::FilelisteSpeichern);
    freePictures();
    work_.end();
}

void TSDIAppForm::docks_einfaerben() {
    applyDockLook(*hauptdock, iniDatei_);
    applyDockLook(*funktionbar, iniDatei_);
}

// Goes through closeEvent, so the menu item runs the same closing steps as the window frame's
// button.
void TSDIAppForm::ExitItemClick() { close(); }

// The panel stays empty until the first tick, about a second after the timer starts.
void TSDIAppForm::Timer1Timer() {
    const QLocale system = QLocale::system();
    Uhr->setText(system.toString(QTime::currentTime(),
                                 uhrzeitFormat(system.timeFormat(QLocale::LongFormat))));
}

// An empty text clears the line, which is how a hint disappears when the mouse leaves a control.
void TSDIAppForm::ShowHint(const QString& text) { Statusbar->setText(text); }

bool TSDIAppForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // The application's hint line: any control's status text, in any window.
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    } else if (event->type() == QEvent::KeyPress) {
        // FormKeyPress: a character typed anywhere in this window becomes the
        // stop request; the key goes on to the control unchanged.
        auto* widget = qobject_cast<QWidget*>(watched);
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Watched objects that are not widgets give a null cast, and keys such as Shift or the
        // arrows have no text. Keys typed in a dialog fail the window() test and leave the stop
        // request alone.
        if (widget != nullptr && widget->window() == this && !text.isEmpty()) {
            // The conversion to UCS-4 joins a surrogate pair into one character; "a" is stored as
            // 0x61.
            abbruchTaste = text.toUcs4().value(0);
        }
    }
    // The base class result is passed on, so noticing an event here does not consume it.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace bildax::shell
