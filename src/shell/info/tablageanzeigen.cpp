/*
 * Puts a clipboard view above an OK row and refreshes the view at each showing.
 */
#include "shell/info/tablageanzeigen.h"

#include "platform/ui/clipboard_view.h"
#include "platform/ui/hints.h"
#include "shell/main_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace bildax::shell {

TAblageanzeigen::TAblageanzeigen(TSDIAppForm& form) : ui::ProgramDialog(&form) {
    setObjectName(QStringLiteral("Ablageanzeigen"));
    setWindowTitle(QStringLiteral("Inhalt der Zwischenablage ansehen"));
    resize(480, 360);
    auto* column = new QVBoxLayout(this);
    ClipboardViewer1 = new ui::ClipboardView(this);
    ClipboardViewer1->setObjectName(QStringLiteral("ClipboardViewer1"));
    ui::setHint(*ClipboardViewer1,
                QStringLiteral("Der Inhalt der Zwischenablage|Der Inhalt der Zwischenablage"));
    // The stretch factor gives extra height to the view when the user enlarges the dialog; 480 x
    // 360 is just the starting size.
    column->addWidget(ClipboardViewer1, 1);
    OKButton = addOkRow(*column, {QStringLiteral("&OK"), QStringLiteral("OKButton"), {}});
}

// The clipboard may have changed while the dialog was hidden, so its content is read again here.
void TAblageanzeigen::onShow() { ClipboardViewer1->refresh(); }

} // namespace bildax::shell
