// The file a dialog hands back to its caller: emptied before the dialog can
// be confirmed, set to the picked entry's full name on OK or a double click,
// emptied by "Abbruch". After the modal dialog has closed the caller opens
// the file when the string is not empty.
#pragma once

#include <string>

namespace bildax::shell {

inline std::string SelectedFile;

} // namespace bildax::shell
