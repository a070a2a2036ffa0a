// Password fields: each typed character shows as "*", whatever mask the
// style would use.
#pragma once

class QLineEdit;

namespace bildax::ui {

// Sets the field's echo mode to Password with "*" as the mask.
void maskWithStars(QLineEdit& field);

} // namespace bildax::ui
