// The pictures of the about box and of the four picture-only dialogs, drawn
// here rather than loaded, so that they ship with no outside material.
#pragma once

#include <QImage>

namespace bildax::shell {

// A framed landscape: the program's own picture.
QImage aboutPicture();
// People joined in a ring.
QImage vereinigungPicture();
// Two speech bubbles.
QImage forumPicture();
// A globe with its net of lines.
QImage webPicture();
// The whorls of a fingerprint.
QImage fingerprintPicture();

} // namespace bildax::shell
