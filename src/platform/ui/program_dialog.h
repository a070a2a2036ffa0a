// The base of the program's dialogs. Every dialog is created once at start
// and shown modally through ui::interaction().exec(); the base gives each the
// same frame:
//  - at every showing it is centred on the screen (unless switched off),
//    onFirstShow() runs at the first showing and onShow() at every one
//    (the dialog's FormShow), before it is painted;
//  - Escape clicks the cancel button of its row (what "Abbruch" does, not
//    the close box); without a row, Escape closes it as the close box does;
//  - the row of "Ok", "Hilfe" and "Abbruch" with the captions, names and
//    hints the dialog gives, "Ok" as the default button; "Hilfe" opens the
//    help file at the dialog's context without waiting.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QPushButton;

namespace bildax::ui {

// One button of a row: caption, object name and hint ("short|long").
struct RowButton {
    QString caption;
    QString name;
    QString hint;
};

struct ButtonRowSpec {
    RowButton ok{QStringLiteral("Ok"), QStringLiteral("BitBtn1"), {}};
    // None: the row has no help button.
    std::optional<RowButton> hilfe =
        RowButton{QStringLiteral("Hilfe"), QStringLiteral("BitBtn2"), {}};
    RowButton abbruch{QStringLiteral("Abbruch"), QStringLiteral("BitBtn3"), {}};
    int helpContext = 0;
    // Room between the buttons, so they spread over the row.
    bool spread = false;
};

struct ButtonRow {
    QPushButton* ok = nullptr;
    QPushButton* hilfe = nullptr; // nullptr without a help button
    QPushButton* abbruch = nullptr;
};

class ProgramDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProgramDialog(QWidget* parent);

    // Adds the row to the layout, in the order Ok, Hilfe, Abbruch. "Ok" runs
    // onOk and closes with the OK result unless onOk called keepOpen();
    // "Abbruch" runs onAbbruch (which sets the dialog's cancel value) and
    // closes with the cancel result. Escape clicks "Abbruch" from now on.
    ButtonRow addButtonRow(QBoxLayout& layout, const ButtonRowSpec& spec,
                           std::function<void()> onOk = {}, std::function<void()> onAbbruch = {});

    // A row of its own with one default button in its middle that closes the
    // dialog with the OK result (the information dialogs' "OK").
    QPushButton* addOkRow(QBoxLayout& layout, const RowButton& ok);

    // Called by onOk: this click of "Ok" leaves the dialog open (its work
    // failed and the user may try again).
    void keepOpen() { keepOpen_ = true; }

    // The button Escape clicks (nullptr: Escape closes as the close box).
    void setEscapeButton(QAbstractButton* button) { escapeButton_ = button; }
    // Whether each showing centres the dialog on the screen (default true).
    void setCentred(bool centred) { centred_ = centred; }

    // Opens the program's help file at a context number; does not wait.
    void showHelp(int context);

protected:
    virtual void onFirstShow() {}
    virtual void onShow() {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAbstractButton* escapeButton_ = nullptr;
    bool centred_ = true;
    bool shownBefore_ = false;
    bool keepOpen_ = false;
};

} // namespace bildax::ui
