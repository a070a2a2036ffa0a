/*
 * Supplies PictureDialog with an object name, title, picture and button caption, adding no
 * behaviour itself.
 */
#include "shell/info/tvereinigung.h"

#include "shell/info/maker_pictures.h"

namespace bildax::shell {

TVereinigung::TVereinigung(TSDIAppForm& form)
    : PictureDialog(form, QStringLiteral("Vereinigung"), QStringLiteral("Gemeinschaft"),
                    vereinigungPicture(), QStringLiteral("OK")) {}

} // namespace bildax::shell
