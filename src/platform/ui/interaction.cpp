/*
 * Hands out the interaction in use and the shared printer, and rewrites file filters for Qt's
 * choosers.
 */
#include "platform/ui/interaction.h"

#include "platform/ui/qt_interaction.h"

#include <QPrinter>
#include <QStringList>

namespace bildax::ui {

namespace {
// Not owned, so it must stay alive until another one or nullptr is set.
Interaction* replacement = nullptr;
} // namespace

Interaction& interaction() {
    static QtInteraction qtInteraction;
    return replacement != nullptr ? *replacement : qtInteraction;
}

void setInteraction(Interaction* r) { replacement = r; }

QPrinter& currentPrinter() {
    // Created on first use, because a QPrinter needs the application object to exist.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QString qtFileFilter(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Stops at the last full pair: the empty part after a closing "|" is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
        }
        // Trimming can leave blank patterns, as in "*.jpg; ", which would add stray spaces.
        patterns.removeAll(QString());
        if (description.isEmpty() && patterns.isEmpty()) {
            continue;
        }
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace bildax::ui
