/*
 * Edits a slide show script as plain text in a dialog with its own tool bars, popup menu and
 * status panels. textfeld holds the only copy of the script: loading turns bytes into text through
 * setScriptLines, saving goes back through memoLines and scriptLines, and the insert buttons
 * append command lines with addScriptLine. Every change of the text ends in DBTitelChange, which
 * updates the buttons. onShow sets the dialog back to a new script and starts an application-wide
 * key filter that feeds the panels; hideEvent stops it. Printing takes its lines from memoLines
 * too.
 */
#include "slideshow/window/ttextneu.h"

#include "common/atomic_file.h"
#include "common/file_io.h"
#include "common/settings_keys.h"
#include "platform/dock/dock_bar.h"
#include "platform/keystate/key_state.h"
#include "platform/pictfilter/pictfilter.h"
#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "shell/dock_look.h"
#include "shell/main_window.h"
#include "slideshow/effect_names.h"
#include "slideshow/print_layout.h"
#include "slideshow/script_file.h"
#include "slideshow/script_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <limits>

namespace bildax::slideshow {

namespace {

// Gap between groups of buttons: 8 in a bar that lies across or floats, 3 (kSideGap) in one docked
// at the side. barDocked switches between them.
constexpr int kGroupGap = 8;
constexpr int kSideGap = 3;
// In the printer's own dots, not in points: at 600 dots per inch, 20 is less than a millimetre.
constexpr int kPrintLeft = 20;
constexpr int kPrintPoints = 12;
// The importable patterns for the "Grafik einfügen" chooser.
constexpr int kGrafikFlags = 0x18;

// The UTF-16 units are taken over as they are, so the lone surrogates that stand for undecodable
// bytes survive; a carriage return in a name, byte 0x0D, arrives as U+DC0D.
QString fromBytes(std::string_view bytes) {
    return QString::fromStdU16String(scriptLineToText(bytes));
}

std::string fileBytes(const QString& name) { return QFile::encodeName(name).toStdString(); }

// The way back from fileBytes, for names in messages.
QString shownName(const std::filesystem::path& file) {
    return QFile::decodeName(QByteArray::fromStdString(file.string()));
}

QLabel* statusPanel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Keeps a panel's place in the row while its text is empty, as with a lock key that is off.
    label->setMinimumWidth(48);
    return label;
}

QToolButton* speedButton(dock::DockBar& bar, const char* name, const char* hint,
                         QStyle::StandardPixmap glyph) {
    auto* button = new QToolButton(&bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(bar.style()->standardIcon(glyph));
    // Hints hold umlauts ("Text löschen") and are read as UTF-8; the object names are plain ASCII.
    ui::setHint(*button, QString::fromUtf8(hint));
    bar.addWidget(button);
    return button;
}

} // namespace

// Builds the widgets once; their contents are set by onShow at each showing. textfeld must exist
// before buildPopupMenu, which hangs the menu on it.
Ttextneu::Ttextneu(shell::TSDIAppForm& form) : ui::ProgramDialog(&form), form_(form) {
    setObjectName(QStringLiteral("textneu"));
    setWindowTitle(QStringLiteral("Skript bearbeiten"));
    resize(600, 440);

    // A main window inside the dialog, because only a QMainWindow offers the areas in which tool
    // bars can be docked and moved.
    barHost = new QMainWindow(this);
    barHost->setObjectName(QStringLiteral("barHost"));
    barHost->setWindowFlags(Qt::Widget); // inside the dialog, not a window of its own
    barHost->setVisible(true);           // (changing the flags hid it)
    textfeld = new QPlainTextEdit(barHost);
    textfeld->setObjectName(QStringLiteral("textfeld"));
    textfeld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textfeld->setTabChangesFocus(false); // Tab types a tab
    ui::setHint(*textfeld, QStringLiteral("Text des Eintrags"));
    barHost->setCentralWidget(textfeld);
    buildBars();
    buildPopupMenu();

    auto* buttons = new QHBoxLayout;
    ui::ButtonRowSpec spec;
    spec.ok = {QStringLiteral("OK"), QStringLiteral("BitBtn1"), QStringLiteral("Text speichern")};
    spec.hilfe = ui::RowButton{QStringLiteral("Hilfe"), QStringLiteral("BitBtn2"),
                               QStringLiteral("Hilfe zu diesem Dialog")};
    spec.abbruch = {QStringLiteral("Abbruch"), QStringLiteral("BitBtn3"),
                    QStringLiteral("Abbrechen")};
    spec.helpContext = kHilfeKontext;
    spec.spread = true;
    // OK saves through the same handler as the filesave button and the popup entry, so the three
    // cannot drift apart.
    const ui::ButtonRow row = addButtonRow(*buttons, spec, [this] { filesaveClick(); });
    BitBtn1 = row.ok;
    BitBtn2 = row.hilfe;
    BitBtn3 = row.abbruch;

    auto* panels = new QHBoxLayout;
    panels->addStretch(1);
    num_lock = statusPanel(this, "num_lock");
    rol_lock = statusPanel(this, "rol_lock");
    caps_lock = statusPanel(this, "caps_lock");
    insert_lock = statusPanel(this, "insert_lock");
    aktspalte = statusPanel(this, "aktspalte");
    aktzeile = statusPanel(this, "aktzeile");
    for (QLabel* panel : {num_lock, rol_lock, caps_lock, insert_lock, aktspalte, aktzeile}) {
        panels->addWidget(panel);
    }
    // Wider than the lock panels, since these hold a word and a number, such as "Spalte 120".
    aktspalte->setMinimumWidth(80);
    aktzeile->setMinimumWidth(80);

    auto* column = new QVBoxLayout(this);
    column->addWidget(barHost, 1);
    column->addLayout(buttons);
    column->addLayout(panels);

    // Connected after the bars, the popup menu and BitBtn1 exist, because DBTitelChange uses them
    // all.
    connect(textfeld, &QPlainTextEdit::textChanged, this, &Ttextneu::DBTitelChange);
    // Grey until the text first changes. onShow already causes such a change when it sets the
    // header line, and DBTitelChange then decides about each button.
    for (QToolButton* start : {fileclear, filesave, filecut, filecopy, fileundo, fileprint}) {
        start->setEnabled(false);
    }
}

// Needed when the dialog is destroyed while showing: once this destructor is done, a hide no
// longer reaches this class's hideEvent.
Ttextneu::~Ttextneu() {
    if (watchingKeys_) {
        qApp->removeEventFilter(this);
    }
}

void Ttextneu::buildBars() {
    textneudock = new dock::DockBar(QStringLiteral("textneudock"), barHost);
    fileclear = speedButton(*textneudock, "fileclear", "Text löschen", QStyle::SP_FileIcon);
    fileopen = speedButton(*textneudock, "fileopen", "Skript laden", QStyle::SP_DialogOpenButton);
    filesave =
        speedButton(*textneudock, "filesave", "Skript speichern", QStyle::SP_DialogSaveButton);
    textneudock->addSpacer(kGroupGap);
    filecut = speedButton(*textneudock, "filecut", "Ausschneiden", QStyle::SP_DialogDiscardButton);
    filecopy = speedButton(*textneudock, "filecopy", "Kopieren", QStyle::SP_FileDialogNewFolder);
    filepaste = speedButton(*textneudock, "filepaste", "Einfügen", QStyle::SP_DialogApplyButton);
    fileundo =
        speedButton(*textneudock, "fileundo", "Letzte Änderung rückgängig", QStyle::SP_ArrowBack);
    textneudock->addSpacer(kGroupGap);
    filesett = speedButton(*textneudock, "filesett", "Druckereinstellung",
                           QStyle::SP_FileDialogDetailedView);
    fileprint = speedButton(*textneudock, "fileprint", "Text drucken", QStyle::SP_ComputerIcon);
    textneudock->addSpacer(kGroupGap);
    hlpbtn = speedButton(*textneudock, "hlpbtn", "Index der Hilfe", QStyle::SP_DialogHelpButton);

    orderdock = new dock::DockBar(QStringLiteral("orderdock"), barHost);
    SpeedButton1 =
        speedButton(*orderdock, "SpeedButton1", "Grafik einfügen", QStyle::SP_FileDialogStart);
    orderdock->addSpacer(kGroupGap);
    effectbox = new QComboBox(orderdock);
    effectbox->setObjectName(QStringLiteral("effectbox"));
    effectbox->setEditable(false);
    orderdock->addWidget(effectbox);
    SpeedButton2 =
        speedButton(*orderdock, "SpeedButton2", "Effekt einfügen", QStyle::SP_MediaSeekForward);
    orderdock->addSpacer(kGroupGap);
    Warten = new QSpinBox(orderdock);
    Warten->setObjectName(QStringLiteral("Warten"));
    // The full int range, so negative numbers can be entered as well; SpeedButton3Click writes the
    // value into the script as it stands.
    Warten->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    Warten->setSingleStep(1);
    Warten->setValue(0);
    orderdock->addWidget(Warten);
    SpeedButton3 =
        speedButton(*orderdock, "SpeedButton3", "Wartezeit einfügen", QStyle::SP_MediaPause);

    for (dock::DockBar* bar : {textneudock, orderdock}) {
        barHost->addToolBar(Qt::TopToolBarArea, bar);
        // Both signals are needed: floating a bar need not turn it, and moving it from the top to
        // a side turns it, so either alone would miss a change of the gap.
        connect(bar, &QToolBar::topLevelChanged, this, [this, bar] { barDocked(*bar); });
        connect(bar, &QToolBar::orientationChanged, this, [this, bar] { barDocked(*bar); });
    }
    // Puts orderdock on a second row below textneudock.
    barHost->insertToolBarBreak(orderdock);

    connect(fileclear, &QToolButton::clicked, this, &Ttextneu::fileclearClick);
    connect(fileopen, &QToolButton::clicked, this, &Ttextneu::fileopenClick);
    connect(filesave, &QToolButton::clicked, this, &Ttextneu::filesaveClick);
    connect(filecut, &QToolButton::clicked, this, &Ttextneu::filecutClick);
    connect(filecopy, &QToolButton::clicked, this, &Ttextneu::filecopyClick);
    connect(filepaste, &QToolButton::clicked, this, &Ttextneu::filepasteClick);
    connect(fileundo, &QToolButton::clicked, this, &Ttextneu::fileundoClick);
    connect(filesett, &QToolButton::clicked, this, &Ttextneu::filesettClick);
    connect(fileprint, &QToolButton::clicked, this, &Ttextneu::fileprintClick);
    connect(hlpbtn, &QToolButton::clicked, this, &Ttextneu::BitBtn2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &Ttextneu::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &Ttextneu::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &Ttextneu::SpeedButton3Click);
}

void Ttextneu::buildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    struct Item {
        const char* name;
        const char* caption;
        void (Ttextneu::*handler)();
        bool separatorAfter;
    };
    // The order here is the order in the menu. Handlers are shared with the tool bar buttons, so a
    // change to one of them acts in both places.
    const Item items[] = {
        {"Textleeren1", "Text leeren", &Ttextneu::fileclearClick, true},
        {"Textladen1", "Text laden...", &Ttextneu::fileopenClick, false},
        {"Textspeichernals1", "Text speichern als...", &Ttextneu::filesaveClick, false},
        {"Textdrucken1", "Text drucken...", &Ttextneu::fileprintClick, true},
        {"Ausschneiden1", "Ausschneiden", &Ttextneu::filecutClick, false},
        {"Kopieren1", "Kopieren", &Ttextneu::filecopyClick, false},
        {"Einfgen1", "Einfügen", &Ttextneu::filepasteClick, false},
        {"Rckgngig1", "Rückgängig", &Ttextneu::fileundoClick, true},
        {"Druckereinstellung1", "Druckereinstellung...", &Ttextneu::filesettClick, false},
        {"Zeichensatz1", "Zeichensatz...", nullptr, true},
        {"Hilfe1", "Hilfe", &Ttextneu::BitBtn2Click, false},
    };
    for (const Item& item : items) {
        QAction* action = PopupMenu1->addAction(QString::fromUtf8(item.caption));
        // popupItem finds the entries by these names.
        action->setObjectName(QString::fromLatin1(item.name));
        if (item.handler != nullptr) {
            connect(action, &QAction::triggered, this, item.handler);
        }
        if (item.separatorAfter) {
            PopupMenu1->addSeparator();
        }
    }
    // With another policy the field would open its own standard menu and not send the signal
    // connected below.
    textfeld->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(textfeld, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->exec(textfeld->mapToGlobal(at)); });
}

QAction& Ttextneu::popupItem(std::string_view name) const {
    // Works because addAction with a caption makes the menu the parent of the new action.
    auto* action = PopupMenu1->findChild<QAction*>(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (action == nullptr) {
        // An unknown name is an error of the caller and throws; no null reference is ever
        // returned.
        throw std::out_of_range("popup item unknown: " + std::string(name));
    }
    return *action;
}

std::string Ttextneu::programFolder() const {
    const std::string& folder = form_.programmOrdner();
    // Empty stands for the root folder, as in SlideshowWindow::programFolder.
    return folder.empty() ? std::string("/") : folder;
}

// ---- Showing

void Ttextneu::onShow() {
    // Both bars docked at the top again, the second below the first, in the
    // colour and style of the settings.
    for (dock::DockBar* bar : {textneudock, orderdock}) {
        // Both bars are taken out before the next loop adds either back. This restores the order
        // textneudock, orderdock wherever the user had moved them.
        bar->setFloating(false);
        barHost->removeToolBar(bar);
    }
    for (dock::DockBar* bar : {textneudock, orderdock}) {
        barHost->addToolBar(Qt::TopToolBarArea, bar);
        bar->setOrientation(Qt::Horizontal);
        // removeToolBar hides the bar, so it has to be shown again.
        bar->show();
        shell::applyDockLook(*bar, form_.iniDatei());
        // Called directly, since a bar that was already horizontal sends no orientation signal.
        barDocked(*bar);
    }
    // Asked first, as the break set in buildBars or at an earlier showing may still be there.
    if (!barHost->toolBarBreak(orderdock)) {
        barHost->insertToolBarBreak(orderdock);
    }

    showKeyStates();
    // Each showing begins with a script of the header line alone; text left from the last showing
    // is replaced.
    setScriptLines({std::string(kScriptHeader)});

    // onShow runs at each showing, so without this the names would pile up. The position in
    // EffectNames is the effect number that SpeedButton2Click writes, so the list must not be
    // sorted or filtered here.
    effectbox->clear();
    for (const std::string_view name : EffectNames) {
        effectbox->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    effectbox->setCurrentIndex(0);

    if (!watchingKeys_) {
        // The form sees every key of its controls first.
        qApp->installEventFilter(this);
        watchingKeys_ = true;
    }
    textfeld->setFocus();
}

// Without this the filter would go on seeing the keys of the whole program while the dialog is
// hidden. The flag lets the next onShow install it again.
void Ttextneu::hideEvent(QHideEvent* event) {
    if (watchingKeys_) {
        qApp->removeEventFilter(this);
        watchingKeys_ = false;
    }
    ui::ProgramDialog::hideEvent(event);
}

void Ttextneu::barDocked(dock::DockBar& bar) {
    const Qt::ToolBarArea area = barHost->toolBarArea(&bar);
    // A floating bar is asked for first, because its area says nothing about how it lies. Docked
    // left or right, the gap is 3; in the other cases 8.
    const bool across =
        bar.isFloating() || area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
    bar.setSpacerSize(across ? kGroupGap : kSideGap);
}

// ---- Keys

bool Ttextneu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // The application filter also sees events sent to objects that are no widgets, such as
        // windows of the platform layer; the cast drops those.
        auto* widget = qobject_cast<QWidget*>(watched);
        // goesUpFurther also records the key, so it stands last and is called once per delivery,
        // only for keys of this dialog.
        if (widget != nullptr && widget->window() == this && !goesUpFurther(*widget, *event)) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
                // A key counted again on its way to the parents would flip this twice and leave it
                // as it was.
                insertToggle_ = !insertToggle_;
            }
            showKeyStates();
            if (widget == textfeld || widget == textfeld->viewport()) {
                // The filter runs before the field handles the key, so the panels give the
                // position from which the key starts.
                textfeldKeyDown();
            }
        }
    } else if (event->type() == QEvent::KeyRelease) {
        // A key is recognised by the address of its event, and a later event can lie at the same
        // address; forgetting it here keeps the next press from being taken for the old one.
        keyOnItsWay_ = nullptr;
    }
    return ui::ProgramDialog::eventFilter(watched, event);
}

// True when this delivery is the same key press moving from a child to its parent. Example: a key
// the text field leaves comes first to textfeld (false, it is counted), then to barHost, the
// parent of textfeld (true), then to the dialog, the parent of barHost (true). keyReached_ must be
// updated at each step, or the chain would break after the first parent.
bool Ttextneu::goesUpFurther(QWidget& widget, const QEvent& key) {
    // A key the receiver leaves is handed, the same event, to its parent.
    const bool further =
        &key == keyOnItsWay_ && keyReached_ != nullptr && keyReached_->parentWidget() == &widget;
    keyOnItsWay_ = &key;
    keyReached_ = &widget;
    return further;
}

void Ttextneu::showKeyStates() {
    const auto shows = [](QLabel* panel, keystate::LockKey key, const char* text) {
        // A state that cannot be found out is shown like a key that is off.
        panel->setText(keystate::lockKeyOn(key).value_or(false) ? QString::fromLatin1(text)
                                                                : QString());
    };
    shows(caps_lock, keystate::LockKey::CapsLock, "CAP");
    shows(num_lock, keystate::LockKey::NumLock, "NUM");
    shows(rol_lock, keystate::LockKey::ScrollLock, "SCR");
    // Insert has no state to ask for here; the panel shows the toggle that eventFilter keeps.
    insert_lock->setText(insertToggle_ ? QStringLiteral("EFG") : QString());
}

void Ttextneu::textfeldKeyDown() {
    const QTextCursor cursor = textfeld->textCursor();
    // With a selection the panels give its start, not the caret.
    const int start = cursor.selectionStart();
    const QTextBlock block = textfeld->document()->findBlock(start);
    aktzeile->setText(QStringLiteral("Zeile %1").arg(block.blockNumber() + 1));
    // Qt counts from 0, the panels from 1: position 25 in the block with number 2 that begins at
    // 20 reads "Zeile 3" and "Spalte 6".
    aktspalte->setText(QStringLiteral("Spalte %1").arg(start - block.position() + 1));
}

// ---- The memo's lines

QStringList Ttextneu::memoLines() const {
    QStringList lines;
    // Goes block by block, because toPlainText would turn a no-break space into an ordinary one
    // and so change the line on saving.
    for (QTextBlock block = textfeld->document()->begin(); block.isValid(); block = block.next()) {
        lines << block.text();
    }
    // A line end at the end of the text opens one more, empty block: "A", "B" and a final line end
    // are three blocks but two lines. Only one is dropped, so empty lines before it are kept; an
    // empty text gives no lines.
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

std::vector<std::string> Ttextneu::scriptLines() const {
    std::vector<std::string> lines;
    for (const QString& line : memoLines()) {
        lines.push_back(textToScriptLine(line.toStdU16String()));
    }
    return lines;
}

// Each line gets a line end, the last one too; memoLines drops the empty block this leaves, so
// scriptLines returns as many lines as were set. setPlainText also discards the undo history and
// sends textChanged.
void Ttextneu::setScriptLines(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) {
        text += fromBytes(line);
        text += QLatin1Char('\n');
    }
    textfeld->setPlainText(text);
}

void Ttextneu::addScriptLine(std::string_view line) {
    // A cursor of its own, so the line goes to the end of the script wherever the user's caret
    // stands.
    QTextCursor end(textfeld->document());
    end.movePosition(QTextCursor::End);
    QString text = fromBytes(line) + QLatin1Char('\n');
    // If the last line has text, a line end comes first, so a command is never glued to it. "A"
    // without a line end becomes "A", "B"; with one, the new line fills the empty last block.
    if (!end.block().text().isEmpty()) {
        text.prepend(QLatin1Char('\n'));
    }
    end.insertText(text);
}

// ---- Handlers

void Ttextneu::fileclearClick() { setScriptLines({std::string(kScriptHeader)}); }

// Replaces the text without asking about unsaved changes. Cancelling or a file that cannot be read
// leaves the text as it was.
void Ttextneu::fileopenClick() {
    ui::FileRequest request;
    request.title = QStringLiteral("Skript laden...");
    request.filter = QStringLiteral("Skripte|*.sct");
    request.defaultSuffix = QStringLiteral("sct");
    request.folder = QFile::decodeName(QByteArray::fromStdString(programFolder()));
    const QString chosen = ui::interaction().openFileName(this, request);
    if (chosen.isEmpty()) {
        return;
    }
    const std::filesystem::path file(fileBytes(chosen));
    const FileBytes read = readWholeFile(file);
    if (!read.bytes) {
        ui::interaction().message(
            this, QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(shownName(file)));
        return;
    }
    setScriptLines(splitScriptLines(*read.bytes));
}

void Ttextneu::filesaveClick() {
    ui::FileRequest request;
    request.title = QStringLiteral("Skript speichern...");
    request.filter = QStringLiteral("Skript|*.sct");
    request.defaultSuffix = QStringLiteral("sct");
    request.folder = QFile::decodeName(QByteArray::fromStdString(programFolder()));
    request.askOverwrite = true;
    // The name is asked for at each save: the dialog does not remember which file was loaded, so a
    // script is written over only when the user picks it.
    const QString chosen = ui::interaction().saveFileName(this, request);
    if (chosen.isEmpty()) {
        return;
    }
    const std::filesystem::path file(fileBytes(chosen));
    if (!writeFileAtomically(file, joinScriptLines(scriptLines()))) {
        ui::interaction().message(
            this,
            QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(shownName(file)));
    }
}

void Ttextneu::fileprintClick() {
    // Here and in filesettClick the printer is the one ui::currentPrinter hands out, not one of
    // the dialog's own.
    QPrinter& printer = ui::currentPrinter();
    if (ui::interaction().printDialog(this, printer)) {
        Drucken(printer);
    }
}

void Ttextneu::filesettClick() { ui::interaction().printerSetup(this, ui::currentPrinter()); }

void Ttextneu::filecutClick() { textfeld->cut(); }
void Ttextneu::filecopyClick() { textfeld->copy(); }
void Ttextneu::filepasteClick() { textfeld->paste(); }
void Ttextneu::fileundoClick() { textfeld->undo(); }

void Ttextneu::BitBtn2Click() { showHelp(kHilfeKontext); }

void Ttextneu::SpeedButton1Click() {
    const char* patterns = pictfilter::IPGETIMPORTEXTENSIONS(kGrafikFlags);
    const QString list = QString::fromLatin1(patterns != nullptr ? patterns : "");
    ui::FileRequest request;
    request.title = QStringLiteral("Grafik einfügen");
    request.fileName = list; // lists the importable files
    // Captions and patterns alternate, parted by "|"; the importable patterns fill the place of
    // the first pattern.
    request.filter = QStringLiteral("Dateien|") + list + QStringLiteral("|BXCRYPT Dateien|*.bxy|");
    const QString chosen = ui::interaction().openFileName(this, request);
    if (!chosen.isEmpty()) {
        // The name goes in as bytes, so one that is not UTF-8 reaches the script unchanged;
        // addScriptLine makes the shown text from it.
        addScriptLine(std::string(kShow) + " " + fileBytes(chosen));
    }
}

void Ttextneu::SpeedButton2Click() {
    // Writes the position in the box, counted from 0, not the name: the fifth effect gives the
    // number 4.
    addScriptLine(std::string(kEffekt) + " " + std::to_string(effectbox->currentIndex()));
}

void Ttextneu::SpeedButton3Click() {
    addScriptLine(std::string(kWarte) + " " + std::to_string(Warten->value()));
}

// Runs at each change of the text, whether typed or set by loading and clearing, so the handlers
// need not update the buttons themselves.
void Ttextneu::DBTitelChange() {
    BitBtn1->setEnabled(true);
    for (QToolButton* button : {fileclear, fileopen, filesave, filecut, filecopy, fileprint}) {
        button->setEnabled(true);
    }
    // The list also holds the separators, on which this has no visible effect.
    for (QAction* item : PopupMenu1->actions()) {
        item->setEnabled(true);
    }
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    filepaste->setEnabled(clipboard != nullptr && clipboard->hasText());
    // Grey right after loading or clearing, because setPlainText empties the undo history.
    fileundo->setEnabled(textfeld->document()->isUndoAvailable());
}

// ---- Printing

QFont Ttextneu::printFont() const {
    QFont font(QString::fromStdString(settings::read(form_.iniDatei(), settings::kPrinterFont)));
    // The settings supply the font, the size is fixed. Being in points, it comes out equally tall
    // on paper at any printer resolution.
    font.setPointSize(kPrintPoints);
    return font;
}

int Ttextneu::linesPerPrintedPage(QPrinter& printer, const QFont& font) {
    // Measured for the printer, not the screen: 12 points are 16 pixels at 96 dots per inch but
    // 100 dots at 600. Drucken takes its line height from the same text and font; the two must
    // agree, or the rows would not fit the page.
    const QFontMetrics metrics(font, &printer);
    return linesPerPage(printer.height(), metrics.boundingRect(QStringLiteral("Dummy")).height());
}

void Ttextneu::Drucken(QPrinter& printer) {
    QPainter painter;
    // Fails, for example, when the printer cannot be opened; nothing is printed then.
    if (!painter.begin(&printer)) {
        ui::interaction().message(this, QStringLiteral("Der Text kann nicht gedruckt werden."));
        return;
    }
    const QFont font = printFont();
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int lineHeight = metrics.boundingRect(QStringLiteral("Dummy")).height();
    const int perPage = linesPerPrintedPage(printer, font);
    const QStringList lines = memoLines();
    const auto count = static_cast<std::size_t>(lines.size());
    const std::size_t pages = pageCount(count, perPage);
    // Runs on across the pages, while k below starts again at the top of each.
    std::size_t next = 0;
    for (std::size_t page = 0; page < pages; ++page) {
        // begin has already opened the first page; a new page there would leave an empty sheet in
        // front.
        if (page > 0) {
            printer.newPage();
        }
        // Ends at a full page or at the last line. With 60 rows a page and 130 lines, the third
        // page starts at 120 and stops after 10 rows.
        for (int k = 0; k < perPage && next < count; ++k, ++next) {
            // drawText wants the baseline, so the ascent is added to keep the first row on the
            // page: with a line height of 100 and an ascent of 90 the rows lie at 90, 190, 290. A
            // long line is not wrapped.
            painter.drawText(kPrintLeft, k * lineHeight + metrics.ascent(),
                             lines[static_cast<qsizetype>(next)]);
        }
    }
    painter.end();
}

} // namespace bildax::slideshow
