/*
 * Gives dialogs a common frame: button rows, help, centring and hooks for showing. addButtonRow()
 * wires the buttons to optional callbacks and remembers the cancel button, which keyPressEvent()
 * clicks on Escape, so both ways of cancelling run the same code. showEvent() calls the hooks
 * before the base class handles the event.
 */
#include "platform/ui/program_dialog.h"

#include "platform/ui/hints.h"
#include "platform/ui/interaction.h"
#include "platform/ui/placement.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

namespace bildax::ui {

namespace {

QPushButton* rowButton(QDialog& dialog, const RowButton& b) {
    auto* button = new QPushButton(b.caption, &dialog);
    button->setObjectName(b.name);
    // Qt makes push buttons in a dialog auto-default, so one with the focus would take over Enter
    // from the default button.
    button->setAutoDefault(false);
    if (!b.hint.isEmpty()) {
        setHint(*button, b.hint);
    }
    return button;
}

} // namespace

ProgramDialog::ProgramDialog(QWidget* parent) : QDialog(parent) {}

ButtonRow ProgramDialog::addButtonRow(QBoxLayout& layout, const ButtonRowSpec& spec,
                                      std::function<void()> onOk, std::function<void()> onAbbruch) {
    ButtonRow row;
    row.ok = rowButton(*this, spec.ok);
    row.ok->setDefault(true);
    layout.addWidget(row.ok);
    if (spec.hilfe) {
        // With spread set, stretches separate OK, help and cancel; otherwise they stand side by
        // side.
        if (spec.spread) {
            layout.addStretch(1);
        }
        row.hilfe = rowButton(*this, *spec.hilfe);
        layout.addWidget(row.hilfe);
        connect(row.hilfe, &QPushButton::clicked, this,
                [this, context = spec.helpContext] { showHelp(context); });
    }
    if (spec.spread) {
        layout.addStretch(1);
    }
    row.abbruch = rowButton(*this, spec.abbruch);
    layout.addWidget(row.abbruch);
    connect(row.ok, &QPushButton::clicked, this, [this, onOk = std::move(onOk)] {
        // Reset on each click, since an earlier one may have left it true. If it is true once
        // onOk() has returned, the dialog stays open.
        keepOpen_ = false;
        if (onOk) {
            onOk();
        }
        if (!keepOpen_) {
            accept();
        }
    });
    connect(row.abbruch, &QPushButton::clicked, this, [this, onAbbruch = std::move(onAbbruch)] {
        if (onAbbruch) {
            onAbbruch();
        }
        // Runs in any case: unlike onOk(), the cancel callback cannot keep the dialog open.
        reject();
    });
    escapeButton_ = row.abbruch;
    return row;
}

// Sets no escape button, so in a dialog with only this row Escape goes to QDialog, which rejects.
QPushButton* ProgramDialog::addOkRow(QBoxLayout& layout, const RowButton& ok) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* button = rowButton(*this, ok);
    button->setDefault(true);
    row->addWidget(button);
    row->addStretch(1);
    layout.addLayout(row);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    return button;
}

void ProgramDialog::showHelp(int context) {
    interaction().help(this, QString::fromLatin1(kHelpFile), HelpCommand::Context, context);
}

void ProgramDialog::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system (a window restored):
    // they are no new showing of the dialog.
    if (!event->spontaneous()) {
        // Centring comes before the hooks and is repeated on each new showing, while onFirstShow()
        // runs once in the dialog's life, ahead of the first onShow().
        if (centred_) {
            centreOnScreen(*this);
        }
        if (!shownBefore_) {
            shownBefore_ = true;
            onFirstShow();
        }
        onShow();
    }
    QDialog::showEvent(event);
}

void ProgramDialog::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier goes to QDialog. The key is used up even when the button is disabled,
    // and click() then does nothing.
    if (escapeButton_ != nullptr && event->key() == Qt::Key_Escape &&
        event->modifiers() == Qt::NoModifier) {
        escapeButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace bildax::ui
