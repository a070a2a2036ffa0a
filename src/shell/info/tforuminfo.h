// Help menu "&Forum...": a picture of two speech bubbles.
#pragma once

#include "shell/info/picture_dialog.h"

namespace bildax::shell {

class TForuminfo : public PictureDialog {
    Q_OBJECT
public:
    explicit TForuminfo(TSDIAppForm& form);
};

} // namespace bildax::shell
