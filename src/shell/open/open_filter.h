// The filter of the File menu's open dialog.
#pragma once

#include <QString>

namespace bildax::shell {

// Every pattern of a ";"-separated list followed by its other-case forms
// ("*.BMP;*.JPG" gives "*.BMP;*.bmp;*.JPG;*.jpg"). File choosers that match
// case-sensitively (GTK's, on Linux) then list bild.jpg and BILD.JPG alike.
QString inBeidenSchreibweisen(const QString& patterns);

// The open dialog's filter in "|" form: "Dateien" with the importable
// patterns, the uuencoded files and the containers, each pattern in upper
// and lower case.
QString oeffnenFilter(const QString& extensionList);

} // namespace bildax::shell
