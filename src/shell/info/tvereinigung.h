// Help menu "&Gemeinschaft...": a picture of people joined in a ring.
#pragma once

#include "shell/info/picture_dialog.h"

namespace bildax::shell {

class TVereinigung : public PictureDialog {
    Q_OBJECT
public:
    explicit TVereinigung(TSDIAppForm& form);
};

} // namespace bildax::shell
