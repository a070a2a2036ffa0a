/*
 * Builds the open dialog's filter text by expanding each pattern list into its spellings and
 * joining the lists with their labels.
 */
#include "shell/open/open_filter.h"

#include <QStringList>

namespace bildax::shell {

QString inBeidenSchreibweisen(const QString& patterns) {
    QStringList result;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        for (const QString& form : {pattern, pattern.toLower(), pattern.toUpper()}) {
            // The comparison is case-sensitive, so only exact repeats are dropped: "*.uue" equals
            // its lower-case form and gives "*.uue;*.UUE".
            if (!result.contains(form)) {
                result << form;
            }
        }
    }
    return result.join(u';');
}

QString oeffnenFilter(const QString& extensionList) {
    return QStringLiteral("Dateien|") + inBeidenSchreibweisen(extensionList) +
           QStringLiteral("|UUEncoded|") + inBeidenSchreibweisen(QStringLiteral("*.uue")) +
           QStringLiteral("|BXCRYPT Dateien|") + inBeidenSchreibweisen(QStringLiteral("*.bxy")) +
           u'|';
}

} // namespace bildax::shell
