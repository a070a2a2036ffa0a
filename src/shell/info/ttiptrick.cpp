/*
 * Shows tips from a list that is read afresh at each showing and dropped at closing. onShow loads
 * the list and lets chooseTip pick an index. The two arrow buttons move that index by one, and
 * each path ends in zeigeTip, which redraws the text and then the button states. Only tipNummer_
 * outlives a showing: done writes it to the settings, and the next onShow passes it on to
 * chooseTip.
 */
#include "shell/info/ttiptrick.h"

#include "common/settings_keys.h"
#include "common/tips_file.h"
#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "shell/main_window.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <random>

namespace bildax::shell {

Ttiptrick::Ttiptrick(TSDIAppForm& form) : ui::ProgramDialog(&form), form_(form) {
    setObjectName(QStringLiteral("tiptrick"));
    setWindowTitle(QStringLiteral("Tips und Tricks"));
    auto* column = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Wussten Sie schon ?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    Label1->setFont(heading);
    column->addWidget(Label1);
    tiptext = new QPlainTextEdit(this);
    tiptext->setObjectName(QStringLiteral("tiptext"));
    tiptext->setReadOnly(true);
    tiptext->setFrameShape(QFrame::NoFrame);
    ui::setHint(*tiptext, QStringLiteral("Der aktuelle Tip|Der aktuelle Tip"));
    column->addWidget(tiptext, 1);
    auto* row = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    ui::setHint(*OKButton, QStringLiteral("Tips beenden|Tips beenden"));
    vorher = new QPushButton(QStringLiteral("&Vorheriger"), this);
    vorher->setObjectName(QStringLiteral("vorher"));
    ui::setHint(*vorher, QStringLiteral("DerTip davor|DerTip davor"));
    weiter = new QPushButton(QStringLiteral("&Weitere"), this);
    weiter->setObjectName(QStringLiteral("weiter"));
    ui::setHint(*weiter, QStringLiteral("Der nächste Tip|Der nächste Tip"));
    // As QDialog buttons these would become the default on getting focus; switching that off keeps
    // Enter on OK.
    for (QPushButton* b : {vorher, weiter}) {
        b->setAutoDefault(false);
    }
    row->addWidget(OKButton);
    row->addStretch(1);
    row->addWidget(vorher);
    row->addWidget(weiter);
    column->addLayout(row);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(vorher, &QPushButton::clicked, this, &Ttiptrick::vorherClick);
    connect(weiter, &QPushButton::clicked, this, &Ttiptrick::weiterClick);
    resize(420, 200);
}

void Ttiptrick::onShow() {
    tiptext->clear();
    const std::optional<std::vector<std::string>> tips = readTips(tipsFile(form_.programmOrdner()));
    // An absent list differs from an empty one: here the user gets a message, and tipNummer_ keeps
    // its former value. An empty list goes on to chooseTip with a count of 0.
    if (!tips) {
        tipListe_.clear();
        ui::interaction().message(this, QStringLiteral("Keine Tricks verfügbar "));
        vorher->setEnabled(false);
        weiter->setEnabled(false);
        return;
    }
    tipListe_ = *tips;
    const int last = settings::read(form_.iniDatei(), settings::kTipsAlt);
    // The callback draws from the closed range 0 to bound - 1, so a bound of 5 gives 0 to 4. It
    // needs a bound of at least 1.
    tipNummer_ = chooseTip(tipNummer_, last, static_cast<int>(tipListe_.size()), [this](int bound) {
        return std::uniform_int_distribution<int>(0, bound - 1)(form_.zufall());
    });
    zeigeTip();
}

// An index outside the list leaves the text empty instead of reading past the end.
void Ttiptrick::zeigeTip() {
    tiptext->clear();
    const auto count = static_cast<int>(tipListe_.size());
    if (tipNummer_ >= 0 && tipNummer_ < count) {
        tiptext->setPlainText(
            QString::fromStdString(tipListe_[static_cast<std::size_t>(tipNummer_)]));
    }
    setzeKnoepfe();
}

// With three tips, index 0 enables only weiter, index 1 both and index 2 only vorher. An empty
// list or an index outside it disables both.
void Ttiptrick::setzeKnoepfe() {
    const auto count = static_cast<int>(tipListe_.size());
    vorher->setEnabled(tipNummer_ > 0 && tipNummer_ < count);
    weiter->setEnabled(tipNummer_ >= 0 && tipNummer_ < count - 1);
}

void Ttiptrick::vorherClick() {
    if (tipNummer_ > 0) {
        --tipNummer_;
    }
    zeigeTip();
}

void Ttiptrick::weiterClick() {
    // Compared as int, so an empty list gives 1 < 0 and the index stays.
    if (tipNummer_ + 1 < static_cast<int>(tipListe_.size())) {
        ++tipNummer_;
    }
    zeigeTip();
}

// accept, reject and the window's close button all end in QDialog's done, so the index is saved on
// each of these ways out.
void Ttiptrick::done(int result) {
    settings::write(form_.iniDatei(), settings::kTipsAlt, tipNummer_);
    tipListe_.clear();
    ui::ProgramDialog::done(result);
}

} // namespace bildax::shell
