/*
 * Runs a four-page wizard and serves as the host that the analysis calls back for messages,
 * events, the preview and settings. Page changes go through zeigeSeite, which sets the buttons and
 * lets PageManager1GetNextPage prepare the last page. BeendenClick passes the entries to analyse_
 * and shows the log it returns. Since the analysis lets events run, clicks can arrive in the
 * middle of it: work_ marks that time, zeigeSeite and BeendenClick refuse to start during it, and
 * done() puts the close off until it is over.
 */
#include "filetools/window/tmakestegano.h"

#include "common/settings_keys.h"
#include "editing/command_frame.h"
#include "filetools/window/name_edit.h"
#include "platform/dibqt/dib_qt.h"
#include "platform/pictfilter/pictfilter.h"
#include "platform/ui/interaction.h"
#include "shell/access/zugang.h"
#include "shell/main_window.h"
#include "shell/open/open_filter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace bildax::filetools {

namespace {

constexpr int kBreite = 458;
constexpr int kHoehe = 299;
// Both the fixed size of Image4 and the size showPreview scales to, so that the picture fills the
// label exactly.
constexpr QSize kVorschau{193, 241};

QLabel* text(const QString& line, const char* name, QWidget* parent) {
    auto* label = new QLabel(line, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

QCheckBox* option(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    return box;
}

// The parent must not be null, as its style supplies the icon. A 48 pixel picture centred in the
// width of 64 leaves 8 pixels free on either side.
QLabel* bild(QStyle::StandardPixmap pixmap, const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(parent->style()->standardIcon(pixmap).pixmap(48, 48));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    label->setFixedWidth(64);
    return label;
}

// A page: its picture at the left, its controls in a column beside it.
QWidget* seite(const char* name, QLabel*& picture, const char* pictureName,
               QStyle::StandardPixmap pixmap, QVBoxLayout*& column) {
    // The page is made without a parent and belongs to the caller until Notebook1 takes it over in
    // addWidget. The picture label and the column are handed back through the reference
    // parameters, and the caller fills the column.
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(page);
    picture = bild(pixmap, pictureName, page);
    row->addWidget(picture);
    column = new QVBoxLayout;
    row->addLayout(column, 1);
    return page;
}

QPushButton* knopf(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a name field
    // could then press one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The pages are added in the order of the enum Seite, and their position in Notebook1 is the
// number the other methods compare with: "Grafik" becomes 0, "Text" 1, "Verfahren" 2 and "Ablauf"
// 3. A page that is moved or inserted here needs the same change in the enum.
Tmakestegano::Tmakestegano(shell::TSDIAppForm& form)
    : ui::ProgramDialog(&form), form_(form), filterWindow_(this), analyse_(*this) {
    setObjectName(QStringLiteral("makestegano"));
    setWindowTitle(QStringLiteral("Steganografie"));

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));

    QVBoxLayout* column = nullptr;
    QWidget* page = seite("Grafik", Image1, "Image1", QStyle::SP_DesktopIcon, column);
    RxLabel1 = text(QStringLiteral("Mittels Steganografie können Texte in Grafiken versteckt "
                                   "werden, so daß diese bei der Anzeige nicht auffallen."),
                    "RxLabel1", page);
    RxLabel2 = text(QStringLiteral("Wählen Sie hier eine Grafikdatei aus, in der Sie einen Text "
                                   "verstecken wollen."),
                    "RxLabel2", page);
    FilenameEdit1 = new NameEdit(NameEdit::Kind::File, page);
    FilenameEdit1->setObjectName(QStringLiteral("FilenameEdit1"));
    // The system's temporary folder stands where the old system's stood.
    FilenameEdit1->request().folder = QDir::tempPath();
    FilenameEdit1->request().title = QStringLiteral("Datei für Steganografie auswählen");
    column->addWidget(RxLabel1);
    column->addWidget(RxLabel2);
    column->addWidget(FilenameEdit1);
    column->addStretch(1);
    Notebook1->addWidget(page);

    page = seite("Text", Image2, "Image2", QStyle::SP_FileIcon, column);
    RxLabel4 = text(QStringLiteral("Wählen Sie hier einen Text aus, den Sie in der Grafik "
                                   "verstecken wollen."),
                    "RxLabel4", page);
    stegatext = new NameEdit(NameEdit::Kind::File, page);
    stegatext->setObjectName(QStringLiteral("stegatext"));
    stegatext->request().folder = QDir::homePath();
    stegatext->request().title = QStringLiteral("Text für Steganografie auswählen");
    stegatext->request().filter =
        QStringLiteral("Textdateien|") + shell::inBeidenSchreibweisen(QStringLiteral("*.txt"));
    RxLabel7 = text(QStringLiteral("Der Text sollte aus Sicherheitsgründen nach Bearbeitung "
                                   "gelöscht werden."),
                    "RxLabel7", page);
    textkill = option(QStringLiteral("Text nach Bearbeitung sicher löschen"), "textkill", page);
    column->addWidget(RxLabel4);
    column->addWidget(stegatext);
    column->addWidget(RxLabel7);
    column->addWidget(textkill);
    column->addStretch(1);
    Notebook1->addWidget(page);

    page = seite("Verfahren", Image3, "Image3", QStyle::SP_MessageBoxInformation, column);
    RxLabel3 = text(QStringLiteral("Aus Sicherheitsgründen sollte der Text verschlüsselt werden. "
                                   "Wenn Sie dies wollen, wählen Sie die Option \"Text "
                                   "verschlüsseln\" aus."),
                    "RxLabel3", page);
    cyphertext = option(QStringLiteral("Text verschlüsseln"), "cyphertext", page);
    RxLabel5 = text(QStringLiteral("Die Grafik muß unter Umständen aus Sicherheits- gründen auf "
                                   "24 Bit hochgerechnet werden."),
                    "RxLabel5", page);
    hochrechnen =
        option(QStringLiteral("Grafik immer auf 24 Bit hochrechnen"), "hochrechnen", page);
    RxLabel6 = text(QStringLiteral("Die Größe der Grafik kann in gewissen Grenzen an die "
                                   "Textgröße angepasst werden. "),
                    "RxLabel6", page);
    grafikanpassen = option(QStringLiteral("Grafik möglichst anpassen"), "grafikanpassen", page);
    for (QWidget* w : std::initializer_list<QWidget*>{RxLabel3, cyphertext, RxLabel5, hochrechnen,
                                                      RxLabel6, grafikanpassen}) {
        column->addWidget(w);
    }
    column->addStretch(1);
    Notebook1->addWidget(page);

    page = new QWidget;
    page->setObjectName(QStringLiteral("Ablauf"));
    Image4 = new QLabel(page);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setFixedSize(kVorschau);
    Image4->setAlignment(Qt::AlignCenter);
    aktionen = new QPlainTextEdit(page);
    aktionen->setObjectName(QStringLiteral("aktionen"));
    aktionen->setReadOnly(true);
    aktionen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Base is the background role of a text field, so the read-only log takes on the background
    // colour of menus instead of looking like an input field.
    QPalette menuColour = aktionen->palette();
    menuColour.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    aktionen->setPalette(menuColour);
    auto* ablauf = new QHBoxLayout(page);
    ablauf->addWidget(Image4, 0, Qt::AlignCenter);
    ablauf->addWidget(aktionen, 1);
    Notebook1->addWidget(page);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    vorher = knopf(QStringLiteral("&Zurück"), "vorher", panel);
    weiter = knopf(QStringLiteral("&Weiter"), "weiter", panel);
    Beenden = knopf(QStringLiteral("&Beenden"), "Beenden", panel);
    Beenden->setVisible(false);
    Beenden->setEnabled(false);
    BitBtn1 = knopf(QStringLiteral("&Abbruch"), "BitBtn1", panel);
    auto* buttons = new QHBoxLayout(panel);
    buttons->addStretch(1);
    buttons->addWidget(vorher);
    buttons->addWidget(weiter);
    buttons->addWidget(Beenden);
    buttons->addWidget(BitBtn1);
    setEscapeButton(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Notebook1, 1);
    layout->addWidget(panel);
    // The larger value wins in each direction: a minimum of 500 x 280 gives 500 x 299. The hint
    // counts the pages and buttons only once the layout holds them, so this comes after the layout
    // is filled.
    setFixedSize(QSize(kBreite, kHoehe).expandedTo(minimumSizeHint()));

    connect(vorher, &QPushButton::clicked, this,
            [this] { zeigeSeite(Notebook1->currentIndex() - 1); });
    connect(weiter, &QPushButton::clicked, this,
            [this] { zeigeSeite(Notebook1->currentIndex() + 1); });
    connect(Beenden, &QPushButton::clicked, this, &Tmakestegano::BeendenClick);
    // reject ends in the virtual done(), so "Abbruch" during a run is put off like other ways of
    // closing.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because zeigeSeite uses Notebook1 and the buttons, which have to exist by then.
    zeigeSeite(kGrafik);
}

// The dialog object can be shown again, so each showing starts on the first page without the
// preview of the run before. File names and options are not reset here. The import filter is put
// together anew each time.
void Tmakestegano::onShow() {
    zeigeSeite(kGrafik);
    Image4->clear();
    FilenameEdit1->request().filter =
        QStringLiteral("Dateien|") +
        shell::inBeidenSchreibweisen(QString::fromLatin1(pictfilter::IPGETIMPORTEXTENSIONS(0x18)));
}

// A close during the analysis takes two calls. The first one sets stopAsked_, which the analysis
// reads through stopRequested(), and queues the second with the same result. The second finds the
// work over, takes back the stop request so that a later run does not end at once, and lets the
// analysis clean up before the dialog closes.
void Tmakestegano::done(int result) {
    if (work_.running()) {
        // Asked from inside the analysis: it stops at its next step, and the
        // wizard closes when it has ended.
        stopAsked_ = true;
        work_.afterWork([this, result] { done(result); });
        return;
    }
    stopAsked_ = false;
    analyse_.FormClose();
    ui::ProgramDialog::done(result);
}

// The page number is limited to the existing pages, so -1 becomes 0 and 4 becomes 3. While the
// analysis runs nothing changes, neither page nor buttons. The page preparation also runs when the
// page was already current, which onShow needs to hide "Beenden" again.
void Tmakestegano::zeigeSeite(int page) {
    if (work_.refuse()) {
        return;
    }
    page = std::clamp(page, static_cast<int>(kGrafik), static_cast<int>(kAblauf));
    Notebook1->setCurrentIndex(page);
    vorher->setEnabled(page > kGrafik);
    weiter->setEnabled(page < kAblauf);
    PageManager1GetNextPage(page);
}

// The values are matched to the fields of SteganoOptionen by position. All of them are bool, so
// the compiler would not notice if two were swapped.
SteganoOptionen Tmakestegano::optionen() const {
    return {cyphertext->isChecked(), hochrechnen->isChecked(), grafikanpassen->isChecked()};
}

// Entering the last page clears the log, writes the summary from the present entries and enables
// "Beenden". After a run that left the button disabled, going back and forward again therefore
// makes another run possible.
void Tmakestegano::PageManager1GetNextPage(int currentPage) {
    if (currentPage != kAblauf) {
        Beenden->setVisible(false);
        Beenden->setEnabled(false);
        return;
    }
    Beenden->setVisible(true);
    Beenden->setEnabled(true);
    aktionen->clear();
    for (const std::string& line : zusammenfassung(FilenameEdit1->text().toStdString(),
                                                   stegatext->text().toStdString(), optionen())) {
        aktionen->appendPlainText(QString::fromStdString(line));
    }
}

void Tmakestegano::BeendenClick() {
    // Has to come before the Scope: a second click delivered by processEvents must be turned away
    // before it can mark the work as its own.
    if (work_.refuse()) {
        return;
    }
    // A close asked for meanwhile runs when this scope ends.
    const shell::PictureWork::Scope scope(work_);
    std::vector<std::string> log;
    const bool nochmal = analyse_.BeendenClick(FilenameEdit1->text().toStdString(),
                                               stegatext->text().toStdString(), optionen(), log);
    // The log is shown in one go after the analysis has returned, also when it was stopped. The
    // widgets are still in place then, because scope was declared before log and so ends last, and
    // a close that was put off runs only at that point.
    for (const std::string& line : log) {
        aktionen->appendPlainText(QString::fromStdString(line));
    }
    // The analysis decides whether "Beenden" can be pressed again with the page as it stands.
    Beenden->setEnabled(nochmal);
}

// A form without a Zugang part counts as not locked.
bool Tmakestegano::Zugangssperre() {
    shell::Zugang* zugang = form_.part<shell::Zugang>();
    return zugang != nullptr && zugang->Zugangssperre();
}

// A string_view need not end in a NUL, so the length is passed along with the pointer.
void Tmakestegano::message(std::string_view line) {
    ui::interaction().message(this,
                              QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

void Tmakestegano::beep() { ui::interaction().beep(); }

void Tmakestegano::processEvents() { QCoreApplication::processEvents(); }

// An 800 x 600 picture is squeezed to 193 x 241. The handle is only read here and not freed.
void Tmakestegano::showPreview(mem::Handle dib) {
    // Stretched into the whole area, whatever the picture's proportions.
    const QImage image = dib::dibToImage(dib);
    Image4->setPixmap(QPixmap::fromImage(
        image.scaled(kVorschau, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// The namespace is needed: without it the name would find this method itself and call it without
// end.
mem::Handle Tmakestegano::truecolor_kopie(mem::Handle dib, int breite, int hoehe) {
    return editing::truecolor_kopie(dib, breite, hoehe);
}

// Like jpegInEchtfarben, asks for the setting on each call and keeps no copy in the wizard.
bool Tmakestegano::importOhneFortschritt() const {
    return settings::read(form_.iniDatei(), settings::kImportNogauge);
}

bool Tmakestegano::jpegInEchtfarben() const {
    return settings::read(form_.iniDatei(), settings::kJpegDither);
}

} // namespace bildax::filetools
