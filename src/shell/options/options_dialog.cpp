/*
 * Builds the options dialog in code and moves values between its controls and the settings file.
 * The constructor creates the pages, the button column and the popup menu, then derives the tab
 * row from the pages, so a tab and its page share one index. Each showing refills the controls
 * through FormShow, and OKBtnClick writes them back; between the two, edits live only in the
 * controls. The password takes a path of its own: a flag records whether the user typed in the
 * field, and PasswordOptions receives that flag together with the text. Its result decides whether
 * the OK button may close the dialog.
 */
#include "shell/options/options_dialog.h"

#include "common/access_password.h"
#include "common/ini_file.h"
#include "platform/ui/colour_box.h"
#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "platform/ui/password_field.h"
#include "platform/ui/placement.h"
#include "platform/ui/radio_group.h"
#include "shell/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace bildax::shell {

namespace {

// Lower bounds, not exact sizes: the constructor takes the larger of these and the layout's
// minimum size hint, for width and height separately.
constexpr int kWidth = 567;
constexpr int kHeight = 233;
constexpr int kTabWidth = 70;
constexpr int kTabHeight = 20;
constexpr int kHelpContext = 70;
// The prompt at the gate takes this many characters; a longer password could
// never be typed there.
constexpr int kPasswortLaenge = 100;

// The tab row: every tab at least 70 x 20 pixels.
class TabRow : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // Only enlarges: a tab whose natural size is 45 x 24 becomes 70 x 24, while one 90 pixels wide
    // keeps its width.
    QSize tabSizeHint(int index) const override {
        return QTabBar::tabSizeHint(index).expandedTo(QSize(kTabWidth, kTabHeight));
    }
};

using namespace settings;

// The radio groups' items: the index is the stored value.
constexpr int kVerlauf = 0;
constexpr int kSolid = 1;
constexpr int kZufaellig = 0;
constexpr int kKeine = 1;

// These helpers pair a control with its key. FormShow uses the reading one and OKBtnClick the
// writing one, so a new setting needs a line in both with the same key.
void readBox(const IniFile& ini, QCheckBox& box, const BoolKey& k) { box.setChecked(read(ini, k)); }
void writeBox(IniFile& ini, const QCheckBox& box, const BoolKey& k) {
    write(ini, k, box.isChecked());
}
void readColour(const IniFile& ini, ui::ColourBox& box, const ColourKey& k) {
    box.setColour(read(ini, k));
}
void writeColour(IniFile& ini, const ui::ColourBox& box, const ColourKey& k) {
    write(ini, k, box.colour());
}

// Label palettes are changed on a copy and set again as a whole, because palette() gives only read
// access. Only the text colour differs afterwards.
void setFontColour(QLabel& label, std::uint32_t colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, ui::toQColor(colour));
    label.setPalette(palette);
}

// The object name given here is also the tab's caption, as FormCreate reads it back, and the order
// of the calls fixes the page's index.
QWidget* newPage(QStackedWidget& notebook, const char* name) {
    auto* page = new QWidget(&notebook);
    page->setObjectName(QString::fromLatin1(name));
    notebook.addWidget(page);
    return page;
}

QCheckBox* newBox(QWidget* page, const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), page);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A colour box and the label that names it.
std::pair<ui::ColourBox*, QLabel*> newColour(QWidget* page, const char* name, const char* labelName,
                                             const char* caption) {
    auto* box = new ui::ColourBox(page);
    box->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(QString::fromUtf8(caption), page);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setBuddy(box);
    return {box, label};
}

QLabel* newText(QWidget* page, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), page);
    label->setWordWrap(true);
    return label;
}

} // namespace

TOptiondlg::TOptiondlg(TSDIAppForm& form) : TOptiondlg(form.iniDatei(), &form) {}

TOptiondlg::TOptiondlg(IniFile& iniDatei, QWidget* parent)
    : ui::ProgramDialog(parent), iniDatei_(iniDatei) {
    setObjectName(QStringLiteral("Optiondlg"));
    setWindowTitle(QStringLiteral("Programmoptionen"));
    TabSet = new TabRow(this);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    // Without this the tab bar may stretch its tabs over the whole row instead of leaving them at
    // the size TabRow asks for.
    TabSet->setExpanding(false);
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    buildPages();
    auto* buttons = new QVBoxLayout;
    buildButtons(*buttons);
    buttons->addStretch(1);
    buildPopup();

    auto* pages = new QVBoxLayout;
    pages->setSpacing(0);
    pages->addWidget(TabSet);
    pages->addWidget(Notebook, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(pages, 1);
    layout->addLayout(buttons);
    // Must come after buildPages, which supplies the pages the tabs are named after, and before
    // the size is fixed, so that the tabs count in the minimum size hint.
    FormCreate();
    // A dialog border: the size is fixed, larger only where the fonts need it.
    setFixedSize(QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));
    // Connected only now because adding the first tab already emits currentChanged. FormShow
    // brings page and tab into step at every showing, so nothing is missed.
    connect(TabSet, &QTabBar::currentChanged, this, [this] { TabSetClick(); });
}

// Creates the pages in tab order. The controls stay without stored values here; FormShow supplies
// them.
void TOptiondlg::buildPages() {
    // DDE
    QWidget* dde = newPage(*Notebook, "DDE");
    ftkpath = new QLineEdit(dde);
    ftkpath->setObjectName(QStringLiteral("ftkpath"));
    ftkpath->setToolTip(QStringLiteral("Vollständiger Pfad zum Programm\nFOTEK"));
    ftkpath->setStatusTip(QStringLiteral("Pfad zu FOTEK"));
    auto* ftklabel = new QLabel(QStringLiteral("Pfad für Fotek"), dde);
    ftklabel->setBuddy(ftkpath);
    BitBtn7 = new QPushButton(QStringLiteral("FOTE&K befindet sich..."), dde);
    BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
    ui::setHint(*BitBtn7, QStringLiteral("FOTEK suchen|FOTEK suchen"));
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    auto* ddeLayout = new QVBoxLayout(dde);
    ddeLayout->addWidget(ftklabel);
    ddeLayout->addWidget(ftkpath);
    ddeLayout->addWidget(BitBtn7, 0, Qt::AlignLeft);
    ddeLayout->addStretch(1);

    // Misc
    QWidget* misc = newPage(*Notebook, "Misc");
    druckseite = newBox(misc, "druckseite", "Druck auf Seitengrösse anpassen");
    // The position of an item is the number stored for it, here Verlauf 0 and Solid 1. Reordering
    // the captions would change the meaning of settings already saved; the same holds for the
    // effects group below.
    docktyp = new RadioGroup(QStringLiteral("Dockbar"),
                             {QStringLiteral("Verlauf"), QStringLiteral("Solid")}, 2, misc);
    docktyp->setObjectName(QStringLiteral("docktyp"));
    // The label is kept as a member because its text is painted in the chosen colour, as a preview
    // beside the box.
    std::tie(dockcolor, Label15) = newColour(misc, "dockcolor", "Label15", "Dockbarfarbe");
    connect(dockcolor, &ui::ColourBox::colourChanged, this, [this] { dockcolorChange(); });
    auto* farbe = new QHBoxLayout;
    farbe->addWidget(Label15);
    farbe->addWidget(dockcolor, 1);
    auto* miscLayout = new QVBoxLayout(misc);
    miscLayout->addWidget(druckseite);
    miscLayout->addWidget(docktyp);
    miscLayout->addLayout(farbe);
    miscLayout->addStretch(1);

    // Slideshow
    QWidget* slideshow = newPage(*Notebook, "Slideshow");
    Warten = new QSpinBox(slideshow);
    Warten->setObjectName(QStringLiteral("Warten"));
    // The spin box clamps what it is given: a 0 read from the settings shows as 1 and a 120 as 99,
    // and the next OK writes that shown value back.
    Warten->setRange(1, 99);
    Warten->setSingleStep(1);
    auto* wartenLabel = new QLabel(QStringLiteral("Wartezeit zwischen Bildern"), slideshow);
    wartenLabel->setBuddy(Warten);
    erzScript = newBox(slideshow, "erzScript", "Immer Skript erzeugen");
    blenddock = newBox(slideshow, "blenddock", "Dockbar ausblenden während Slideshow läuft");
    slidesorted = newBox(slideshow, "slidesorted", "Dateien sortieren");
    screenclear = newBox(slideshow, "screenclear", "Bildschirm löschen bei Ende");
    vollpfad = newBox(slideshow, "vollpfad", "Vollständiger Pfad bei Autoscript");
    auto* warten = new QHBoxLayout;
    warten->addWidget(wartenLabel);
    warten->addWidget(Warten);
    warten->addStretch(1);
    auto* slideLayout = new QVBoxLayout(slideshow);
    slideLayout->addLayout(warten);
    for (QCheckBox* box : {erzScript, blenddock, slidesorted, screenclear, vollpfad}) {
        slideLayout->addWidget(box);
    }
    slideLayout->addStretch(1);

    // Anzeige
    QWidget* anzeige = newPage(*Notebook, "Anzeige");
    effekte = new RadioGroup(QStringLiteral("Effekte"),
                             {QStringLiteral("Zufällig"), QStringLiteral("Keine")}, 1, anzeige);
    effekte->setObjectName(QStringLiteral("effekte"));
    nodither = newBox(anzeige, "nodither", "Kein automatisches Dithern bei JPEG");
    noprogress = newBox(anzeige, "noprogress", "Kein Fortschritt anzeigen");
    auto* flags = new QVBoxLayout;
    flags->addWidget(nodither);
    flags->addWidget(noprogress);
    flags->addStretch(1);
    auto* anzeigeLayout = new QHBoxLayout(anzeige);
    anzeigeLayout->addWidget(effekte, 0, Qt::AlignTop);
    anzeigeLayout->addLayout(flags, 1);

    // Drehen
    QWidget* drehen = newPage(*Notebook, "Drehen");
    std::tie(hintercolor, Label2) =
        newColour(drehen, "hintercolor", "Label2", "Hintergrundfarbe bei Drehung");
    connect(hintercolor, &ui::ColourBox::colourChanged, this, [this] { hintercolorChange(); });
    auto* drehenLayout = new QVBoxLayout(drehen);
    drehenLayout->addWidget(Label2);
    drehenLayout->addWidget(hintercolor, 0, Qt::AlignLeft);
    drehenLayout->addStretch(1);

    // Zugang
    QWidget* zugang = newPage(*Notebook, "Zugang");
    Passwort = new QLineEdit(zugang);
    Passwort->setObjectName(QStringLiteral("Passwort"));
    ui::maskWithStars(*Passwort);
    Passwort->setMaxLength(kPasswortLaenge);
    ui::setHint(*Passwort, QStringLiteral("Passwort für Zugang|Passwort für Zugang"));
    // textEdited fires for the user's input only, not for setText() or clear(). Filling the field
    // in FormShow and emptying it in hideEvent therefore do not count as a change of the password.
    connect(Passwort, &QLineEdit::textEdited, this, [this] { passwortGeaendert_ = true; });
    auto* passwortLabel = new QLabel(QStringLiteral("Passwort"), zugang);
    passwortLabel->setBuddy(Passwort);
    auto* feld = new QHBoxLayout;
    feld->addWidget(passwortLabel);
    feld->addWidget(Passwort, 1);
    auto* zugangLayout = new QVBoxLayout(zugang);
    zugangLayout->addWidget(
        newText(zugang, "Der Zugang zu Grafikdaten kann bei BILDAX mit einem Passwort belegt "
                        "werden. Damit kann nur der, der das Passwort kennt, Grafikdateien "
                        "anzeigen. Das Passwort wird vor dem ersten Ladevorgang verlangt und ist "
                        "dann bis zum Beenden gültig."));
    zugangLayout->addLayout(feld);
    zugangLayout->addWidget(
        newText(zugang, "Wenn das Feld Passwort leer ist, wird kein Passwort verwendet."));
    zugangLayout->addStretch(1);
}

void TOptiondlg::buildButtons(QBoxLayout& column) {
    ui::ButtonRowSpec spec;
    spec.ok = {QStringLiteral("&OK"), QStringLiteral("OKBtn"),
               QStringLiteral("Änderungen speichern|Änderungen speichern")};
    spec.hilfe = ui::RowButton{QStringLiteral("Hilfe"), QStringLiteral("HelpBtn"),
                               QStringLiteral("Hilfe zu diesem Dialog|Hilfe")};
    spec.abbruch = {QStringLiteral("&Abbruch"), QStringLiteral("CancelBtn"),
                    QStringLiteral("Vorgang abbrechen|Vorgang abbrechen")};
    spec.helpContext = kHelpContext;
    // The action reports failure through OKBtnClick's result. keepOpen() then holds the dialog
    // open, so that the password typed is not lost by closing.
    const ui::ButtonRow row = addButtonRow(column, spec, [this] {
        if (!OKBtnClick()) {
            keepOpen();
        }
    });
    OKBtn = row.ok;
    HelpBtn = row.hilfe;
    CancelBtn = row.abbruch;
    OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    HelpBtn->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
}

// The popup belongs to the page container and offers help, saving and leaving. Its entries call
// the handlers directly and do not pass through the button row.
void TOptiondlg::buildPopup() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Hilfe1 = PopupMenu1->addAction(QStringLiteral("Hilfe"));
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    Hilfe1->setShortcut(QKeySequence(Qt::Key_F1));
    // The shortcut works while the focus is on the pages, as the menu
    // belongs to the page container.
    Hilfe1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Notebook->addAction(Hilfe1);
    Ok1 = PopupMenu1->addAction(QStringLiteral("Ok"));
    Ok1->setObjectName(QStringLiteral("Ok1"));
    Beenden1 = PopupMenu1->addAction(QStringLiteral("Beenden"));
    Beenden1->setObjectName(QStringLiteral("Beenden1"));
    connect(Hilfe1, &QAction::triggered, this, [this] { HelpBtnClick(); });
    // Unlike the OK button, this entry saves and leaves the dialog open whatever the result, so
    // the return value is not needed. A password that could not be saved is still reported by
    // OKBtnClick itself.
    connect(Ok1, &QAction::triggered, this, [this] { OKBtnClick(); });
    connect(Beenden1, &QAction::triggered, this, [this] { Beenden1Click(); });
    // With this policy the container emits a signal instead of handling the menu event itself. The
    // position arrives in the container's own coordinates, while popup() expects screen
    // coordinates, hence the mapping.
    Notebook->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Notebook, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Notebook->mapToGlobal(at)); });
}

// Adds one tab for each page in the notebook's order. TabSetClick relies on this, as it uses the
// tab's index as the page's index without any lookup.
void TOptiondlg::FormCreate() {
    for (int i = 0; i < Notebook->count(); ++i) {
        TabSet->addTab(Notebook->widget(i)->objectName());
    }
}

void TOptiondlg::TabSetClick() { Notebook->setCurrentIndex(TabSet->currentIndex()); }

void TOptiondlg::onShow() { FormShow(); }

// Runs however the dialog is closed. OKBtnClick has to read the field before this point, since the
// text is gone afterwards.
void TOptiondlg::hideEvent(QHideEvent* event) {
    // The field may hold a typed password: it is not kept once the dialog
    // has closed.
    Passwort->clear();
    // Reset together with the text: otherwise the emptied field would still be marked as edited by
    // the user.
    passwortGeaendert_ = false;
    QDialog::hideEvent(event);
}

// Overwrites every control from the settings, so edits dropped by a cancelled showing do not
// reappear in the next one. The selected tab is not touched.
void TOptiondlg::FormShow() {
    const IniFile& ini = iniDatei_;
    ftkpath->setText(QString::fromStdString(read(ini, kDdeFotek)));
    Passwort->setText(QString::fromStdString(PasswordOptions::fieldText(ini)));
    // Each showing starts as unedited, so an OK without typing hands apply() a false flag along
    // with the text that was filled in here.
    passwortGeaendert_ = false;
    // Any value but 0 means no effect.
    effekte->setItemIndex(read(ini, kMiscEffekte) == 0 ? kZufaellig : kKeine);
    readBox(ini, *druckseite, kDruckSeitengroesse);
    readBox(ini, *noprogress, kImportNogauge);
    readBox(ini, *nodither, kJpegDither);
    readColour(ini, *dockcolor, kFarbenDockbar);
    // The label is coloured directly, so that it matches the box even when setting the colour
    // raises no change signal, for instance because the colour is the same as before. The label of
    // the rotation colour is treated alike.
    setFontColour(*Label15, dockcolor->colour());
    readColour(ini, *hintercolor, kDrehenFarbe);
    setFontColour(*Label2, hintercolor->colour());
    // Values other than 0 and 1 keep the bars' designed background; no
    // button stands for them, so none is checked.
    gelesenerDocktyp_ = read(ini, kDockbarTyp);
    docktyp->setItemIndex(
        gelesenerDocktyp_ == kVerlauf || gelesenerDocktyp_ == kSolid ? gelesenerDocktyp_ : -1);
    Warten->setValue(read(ini, kSlideshowWarten));
    readBox(ini, *blenddock, kSlideshowDockbar);
    readBox(ini, *erzScript, kSlideshowImmerSkript);
    readBox(ini, *slidesorted, kSlideshowSortieren);
    readBox(ini, *screenclear, kSlideshowLoeschen);
    readBox(ini, *vollpfad, kSkriptPfad);
    // The tab bar signals only a change of tab, so the page is matched to the current tab
    // explicitly here.
    TabSetClick();
}

// Writes straight through to the settings object, key by key, with no rollback: a password failure
// does not undo the values around it. The edited flag stays set, so a second save in the same
// showing passes the password on again.
bool TOptiondlg::OKBtnClick() {
    IniFile& ini = iniDatei_;
    write(ini, kDdeFotek, ftkpath->text().toStdString());
    bool passwortGespeichert = false;
    {
        // The UTF-8 copy lives only in this block. The view handed to apply() points into it, so
        // the bytes may be zeroed only after that call has returned; apply() must not keep the
        // view.
        QByteArray typed = Passwort->text().toUtf8();
        passwortGespeichert = PasswordOptions::apply(
            ini, passwortGeaendert_, std::string_view(typed.constData(), typed.size()));
        typed.fill('\0');
    }
    // FormShow checks one of the two buttons for any stored value, so 0 or 1 is written. A stored
    // 5 is shown as "Keine" and becomes 1 on saving.
    write(ini, kMiscEffekte, effekte->itemIndex());
    writeBox(ini, *noprogress, kImportNogauge);
    writeBox(ini, *nodither, kJpegDither);
    const int typ = docktyp->itemIndex();
    // With a stored 7 no button is checked, the index is -1 and 7 is written back. Once the user
    // picks Solid, the index is 1 and replaces it.
    write(ini, kDockbarTyp, typ >= 0 ? typ : gelesenerDocktyp_);
    writeColour(ini, *dockcolor, kFarbenDockbar);
    write(ini, kSlideshowWarten, Warten->value());
    writeBox(ini, *blenddock, kSlideshowDockbar);
    writeBox(ini, *erzScript, kSlideshowImmerSkript);
    writeBox(ini, *slidesorted, kSlideshowSortieren);
    writeBox(ini, *screenclear, kSlideshowLoeschen);
    writeBox(ini, *vollpfad, kSkriptPfad);
    writeColour(ini, *hintercolor, kDrehenFarbe);
    writeBox(ini, *druckseite, kDruckSeitengroesse);
    // The other values are written all the same; the dialog stays open so
    // that the password can be given again or the change dropped.
    if (!passwortGespeichert) {
        ui::interaction().message(this,
                                  QStringLiteral("Das Passwort konnte nicht gespeichert werden."));
    }
    // Speaks for the password alone; the other writes do not influence the result.
    return passwortGespeichert;
}

void TOptiondlg::HelpBtnClick() { showHelp(kHelpContext); }

// Lets the user pick the program and puts its path into the field. Nothing is stored until OK, and
// a cancelled or rejected choice leaves the field as it was.
void TOptiondlg::BitBtn7Click() {
    // Programs on Linux carry no extension: every file is listed, and only
    // an executable file is taken.
    ui::FileRequest request;
    request.filter = QStringLiteral("Programm|*|");
    // Starts the search beside the program entered so far: /opt/fotek/fotek opens /opt/fotek. A
    // relative path is resolved against the current directory, and an empty field sets no folder.
    if (!ftkpath->text().isEmpty()) {
        request.folder = QFileInfo(ftkpath->text()).absolutePath();
    }
    const QString name = ui::interaction().openFileName(this, request);
    if (name.isEmpty()) {
        return;
    }
    // Both tests are needed, because directories on Linux usually carry the execute permission too
    // and would pass the second one alone.
    const QFileInfo chosen(name);
    if (!chosen.isFile() || !chosen.isExecutable()) {
        ui::interaction().message(this,
                                  QStringLiteral("%1 ist kein ausführbares Programm.").arg(name));
        return;
    }
    // Stored as an absolute path, so that it does not depend on the directory from which the
    // program is started.
    ftkpath->setText(chosen.absoluteFilePath());
}

// Closes without writing the controls. Values already saved through the popup's Ok entry in this
// showing stay saved.
void TOptiondlg::Beenden1Click() { reject(); }

// Live preview only: the label follows the box at once, while the settings file gets the colour on
// OK. The handler below does the same for the rotation page.
void TOptiondlg::dockcolorChange() { setFontColour(*Label15, dockcolor->colour()); }

void TOptiondlg::hintercolorChange() { setFontColour(*Label2, hintercolor->colour()); }

} // namespace bildax::shell
