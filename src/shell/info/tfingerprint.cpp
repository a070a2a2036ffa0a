/*
 * Passes the drawn whorls and the dialog's texts to PictureDialog, which does the rest.
 */
#include "shell/info/tfingerprint.h"

#include "shell/info/maker_pictures.h"

namespace bildax::shell {

Tfingerprint::Tfingerprint(TSDIAppForm& form)
    : PictureDialog(form, QStringLiteral("fingerprint"), QStringLiteral("Fingerabdruck"),
                    fingerprintPicture(), QStringLiteral("OK")) {}

} // namespace bildax::shell
