// The whole program put together: which parts attach to the main window and
// which windows are created at start, in which order.
#pragma once

#include "shell/program.h"

namespace bildax::app {

// The start table of the program.
shell::StartTable startTable();

// The program folder as the executable's folder gives it (a trailing "/"
// dropped) and the first command-line parameter.
shell::StartValues startValues(const QStringList& arguments, const QString& executableFolder);

// The program's entry: runs until the main window has closed.
int starte_Programm(int argc, char** argv);

} // namespace bildax::app
