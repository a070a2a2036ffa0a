// Help menu "Im &Netz...": a picture of a globe.
#pragma once

#include "shell/info/picture_dialog.h"

namespace bildax::shell {

class TWebinfo : public PictureDialog {
    Q_OBJECT
public:
    explicit TWebinfo(TSDIAppForm& form);
};

} // namespace bildax::shell
