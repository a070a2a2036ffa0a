// The 100 x 100 picture box both database dialogs show a preview in, and
// the loading of a preview file into it by the file's extension.
#pragma once

#include "dblink/fotek_lines.h"

#include <QLabel>

#include <string>

namespace bildax::dblink {

class PreviewBox : public QLabel {
    Q_OBJECT
public:
    static constexpr int kSize = 100;

    explicit PreviewBox(QWidget* parent);

    // Reads the file as the kind its extension names (a Windows bitmap, an
    // icon or a metafile, whatever its bytes are) and shows it, shrunk to
    // the box when larger. False, with the preview left as it was, when the
    // kind is none or the file is missing or cannot be read as that kind
    // (metafiles, which the platform has no reader for, always).
    bool load(const std::string& name, Vorschauart art);
    // Shows nothing.
    void empty();
    bool showsPicture() const;
};

} // namespace bildax::dblink
