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

void wipe(std::string& secret) {
    secret.resize(secret.capacity());
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

std::string nimm_passwortEingabe() {
    std::string typed = passwortEingabe;
    wipe(passwortEingabe);
    return typed;
}

TPasswortabfrage::TPasswortabfrage(TSDIAppForm& form) : QDialog(&form) {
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
    BitBtn1 = new QPushButton(QStringLiteral("Ok"), panel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    ui::setHint(*BitBtn1, QStringLiteral("Datei entschlüsseln|Datei entschlüsseln"));
    BitBtn3 = new QPushButton(QStringLiteral("Abbruch"), panel);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    ui::setHint(*BitBtn3, QStringLiteral("Abbruch|Abbruch"));
    auto* buttons = new QHBoxLayout(panel);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn3);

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

    connect(BitBtn1, &QPushButton::clicked, this, &TPasswortabfrage::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TPasswortabfrage::BitBtn3Click);
}

void TPasswortabfrage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    wipe(passwortEingabe);
    leeren(*passwort);
    passwort->setFocus();
    ui::centreOnScreen(*this);
}

void TPasswortabfrage::hideEvent(QHideEvent* event) {
    leeren(*passwort);
    QDialog::hideEvent(event);
}

void TPasswortabfrage::BitBtn1Click() {
    QByteArray typed = passwort->text().toUtf8();
    passwortEingabe.assign(typed.constData(), static_cast<std::size_t>(typed.size()));
    typed.fill('\0');
    accept();
}

void TPasswortabfrage::BitBtn3Click() {
    wipe(passwortEingabe);
    reject();
}

std::string passwortAbfragen(TSDIAppForm& form) {
    TPasswortabfrage& prompt = form.dialog<TPasswortabfrage>();
    wipe(passwortEingabe); // closing the prompt otherwise leaves it empty
    ui::interaction().exec(prompt);
    return nimm_passwortEingabe();
}

} // namespace bildax::shell
