/*
 * Keeps at most one help window per book and shows pages or missing-page notes in it. showHelp
 * finds or creates the window in a shared map, settles which window owns it, loads the page and
 * brings it to the front. The page itself comes from the book lookup, which needs the program
 * folder set first. Closing a window deletes it, and its map entry turns null by itself.
 */
#include "platform/help/help_window.h"

#include "platform/help/help_book.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace bildax::help {

namespace {

// Open windows by book; closed windows delete themselves.
QMap<QString, QPointer<HelpWindow>>& windows() {
    static QMap<QString, QPointer<HelpWindow>> open;
    return open;
}

// Runs while the application object is being destroyed. Entries of windows already closed are
// null, and deleting null does nothing.
void closeAll() {
    for (const QPointer<HelpWindow>& w : windows()) {
        delete w.data();
    }
    windows().clear();
}

// Uses the book's name, so "PIKT12V.HLP" and "pikt12v.hlp" share one window.
QString key(const QString& helpFile) {
    return QString::fromStdString(bookName(helpFile.toStdString()));
}

} // namespace

HelpWindow::HelpWindow(const QString& helpFile) : QWidget(nullptr), helpFile_(helpFile) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    inhalt = new QPushButton(QStringLiteral("&Inhalt"), this);
    inhalt->setObjectName(QStringLiteral("inhalt"));
    zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    zurueck->setObjectName(QStringLiteral("zurueck"));
    // Stays off until the browser reports through backwardAvailable that there is a page to go
    // back to.
    zurueck->setEnabled(false);
    schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("schliessen"));
    row->addWidget(inhalt);
    row->addWidget(zurueck);
    row->addStretch(1);
    row->addWidget(schliessen);
    column->addLayout(row);
    seite = new QTextBrowser(this);
    seite->setObjectName(QStringLiteral("seite"));
    // Pages link to pages of their own book only.
    seite->setOpenExternalLinks(false);
    column->addWidget(seite, 1);
    connect(inhalt, &QPushButton::clicked, this, &HelpWindow::showIndex);
    connect(zurueck, &QPushButton::clicked, seite, &QTextBrowser::backward);
    connect(seite, &QTextBrowser::backwardAvailable, zurueck, &QPushButton::setEnabled);
    // Following a link or going back changes the source without passing through showPage, so the
    // title is refreshed from the signal.
    connect(seite, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 480);
}

void HelpWindow::showIndex() {
    const Page page = indexPage(helpFile_.toStdString());
    showPage(page.file.string(), page.missing);
}

void HelpWindow::showContext(int context) {
    const Page page = contextPage(helpFile_.toStdString(), context);
    showPage(page.file.string(), page.missing);
}

// Exactly one argument is expected to be filled: a path is loaded as a source, otherwise the note
// is shown as plain text. Plain text does not emit sourceChanged, hence the direct call of
// updateTitle.
void HelpWindow::showPage(const std::string& file, const std::string& missing) {
    if (file.empty()) {
        seite->clear();
        seite->setPlainText(QString::fromStdString(missing));
        updateTitle();
        return;
    }
    seite->setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
}

void HelpWindow::updateTitle() {
    const QString title = seite->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("BILDAX-Hilfe")
                                   : QStringLiteral("BILDAX-Hilfe - %1").arg(title));
}

// value() adds no entry for an unknown book; it yields a null pointer, as it does for a closed
// window.
HelpWindow* openHelpWindow(const QString& helpFile) { return windows().value(key(helpFile)); }

HelpWindow& showHelp(QWidget* parent, const QString& helpFile, bool index, int context) {
    setProgramFolder(QApplication::applicationDirPath().toStdString());
    // The initialiser of a static runs once, so closeAll is registered a single time however often
    // help is opened.
    static const bool cleanUp = [] {
        // Windows still open when the application ends go with it.
        qAddPostRoutine(closeAll);
        return true;
    }();
    (void)cleanUp;
    // operator[] inserts a null entry for a new book, so isNull covers both a book never opened
    // and one whose window was closed.
    QPointer<HelpWindow>& slot = windows()[key(helpFile)];
    const bool fresh = slot.isNull();
    if (fresh) {
        slot = new HelpWindow(helpFile);
    }
    HelpWindow& window = *slot;
    // A modal dialog blocks every window but its own: the help window it
    // asks for belongs to it while it is open, so that it can be read and
    // browsed (and to nobody otherwise).
    QWidget* owner = QApplication::activeModalWidget();
    // setParent hides the window and may move it, so it is skipped when the owner is unchanged,
    // and the geometry is put back afterwards. Qt::Window keeps it a window of its own even with a
    // parent.
    if (window.parentWidget() != owner) {
        const QRect place = window.geometry();
        window.setParent(owner, Qt::Window);
        window.setGeometry(place);
    }
    if (index) {
        window.showIndex();
    } else {
        window.showContext(context);
    }
    // Centres on the parent's top-level window: with that centre at (800, 600) and a 560 x 480
    // help window, whose own centre is (279, 239), it moves to (521, 361). A reused window keeps
    // its place.
    if (fresh && parent != nullptr) {
        window.move(parent->window()->geometry().center() - window.rect().center());
    }
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

} // namespace bildax::help
