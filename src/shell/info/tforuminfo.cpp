/*
 * Passes the drawn speech bubbles and the dialog's texts to PictureDialog, which builds
 * everything.
 */
#include "shell/info/tforuminfo.h"

#include "shell/info/maker_pictures.h"

namespace bildax::shell {

TForuminfo::TForuminfo(TSDIAppForm& form)
    : PictureDialog(form, QStringLiteral("Foruminfo"), QStringLiteral("Forum"), forumPicture(),
                    QStringLiteral("OK")) {}

} // namespace bildax::shell
