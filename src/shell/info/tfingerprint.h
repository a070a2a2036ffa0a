// Help menu "&Fingerabdruck...": a picture of a fingerprint.
#pragma once

#include "shell/info/picture_dialog.h"

namespace bildax::shell {

class Tfingerprint : public PictureDialog {
    Q_OBJECT
public:
    explicit Tfingerprint(TSDIAppForm& form);
};

} // namespace bildax::shell
