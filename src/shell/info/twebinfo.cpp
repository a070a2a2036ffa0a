/*
 * Hands PictureDialog fixed texts and the web picture; the "&" makes O the button's shortcut key.
 */
#include "shell/info/twebinfo.h"

#include "shell/info/maker_pictures.h"

namespace bildax::shell {

TWebinfo::TWebinfo(TSDIAppForm& form)
    : PictureDialog(form, QStringLiteral("Webinfo"), QStringLiteral("Im Netz"), webPicture(),
                    QStringLiteral("&OK")) {}

} // namespace bildax::shell
