/*
 * Passes one typed password from the prompt to its caller through the shared string
 * passwortEingabe. passwortAbfragen empties that string, runs the dialog modally and takes the
 * result out again. OK copies the field into it as UTF-8 and Abbruch wipes it, while closing the
 * window in another way leaves it as empty as it was. The field itself is emptied at every show
 * and hide.
 */
#include "shell/access/tpasswortabfrage.h"

#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "platform/ui/password_field.h"
#include "platform/ui/placement.h"
#include "shell/access/tcubespin.h"
#include "shell/main_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string.h> // explicit_bzero

namespace bildax::shell {

namespace {

// Empties the field. Setting the text also drops the field's undo history;
// Qt's own buffers are released, not overwritten.
void leeren(QLineEdit& field) { field.setText(QString()); }

} // namespace

// Growing to the full capacity first keeps the same buffer and brings the bytes behind the current
// end into reach. A text of 5 bytes in a buffer with capacity 15 has all 15 overwritten, including
// leftovers of a longer earlier text.
void wipe(std::string& secret) {
    secret.resize(secret.capacity());
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

std::string nimm_passwortEingabe() {
    // This has to be a copy: a move could hand the buffer itself to the caller, and the wipe below
    // would then miss the typed bytes.
    std::string typed = passwortEingabe;
    wipe(passwortEingabe);
    return typed;
}

TPasswortabfrage::TPasswortabfrage(TSDIAppForm& form) : ui::ProgramDialog(&form) {
    setObjectName(QStringLiteral("Passwortabfrage"));
    setWindowTitle(QStringLiteral("Passwortabfrage"));
    setFixedSize(354, 165);

    Label1 = new QLabel(QStringLiteral("Geben Sie bitte hier das Passwort an...."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    CubeSpin1 = new TCubeSpin(this);

    passwort = new QLineEdit(this);
    passwort->setObjectName(QStringLiteral("passwort"));
    passwort->setMaxLength(kMaxLaenge);
    ui::maskWithStars(*passwort);
    ui::setHint(*passwort, QStringLiteral("Passwort eingeben|Passwort eingeben"));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(panel);
    ui::ButtonRowSpec spec;
    spec.ok.hint = QStringLiteral("Datei entschlüsseln|Datei entschlüsseln");
    spec.hilfe.reset();
    spec.abbruch.hint = QStringLiteral("Abbruch|Abbruch");
    spec.spread = true;
    const ui::ButtonRow row = addButtonRow(
        *buttons, spec, [this] { BitBtn1Click(); }, [this] { BitBtn3Click(); });
    BitBtn1 = row.ok;
    BitBtn3 = row.abbruch;

    auto* top = new QHBoxLayout;
    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(Label1);
    textColumn->addWidget(passwort);
    textColumn->addStretch(1);
    top->addLayout(textColumn, 1);
    top->addWidget(CubeSpin1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top, 1);
    column->addWidget(panel);
}

void TPasswortabfrage::onShow() {
    wipe(passwortEingabe);
    leeren(*passwort);
    passwort->setFocus();
}

// Covers every way the dialog can disappear. BitBtn1Click must have read the field by then, or it
// would pick up an empty text.
void TPasswortabfrage::hideEvent(QHideEvent* event) {
    leeren(*passwort);
    QDialog::hideEvent(event);
}

void TPasswortabfrage::BitBtn1Click() {
    // kMaxLaenge limits UTF-16 units, not bytes: 100 times "ä" becomes 200 bytes here. The
    // temporary array is overwritten once its content has been assigned.
    QByteArray typed = passwort->text().toUtf8();
    passwortEingabe.assign(typed.constData(), static_cast<std::size_t>(typed.size()));
    typed.fill('\0');
}

void TPasswortabfrage::BitBtn3Click() { wipe(passwortEingabe); }

std::string passwortAbfragen(TSDIAppForm& form) {
    TPasswortabfrage& prompt = form.dialog<TPasswortabfrage>();
    wipe(passwortEingabe); // closing the prompt otherwise leaves it empty
    ui::interaction().exec(prompt);
    return nimm_passwortEingabe();
}

} // namespace bildax::shell
