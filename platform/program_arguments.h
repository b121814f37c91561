#pragma once

#include <QStringList>

namespace vardeno {

// The command line as QApplication::arguments() gives it, for before the application exists:
// on Windows from the system's own wide command line, so that no name loses a character that
// the code page lacks. One implementation per system.
QStringList ProgramArguments(int argc, char** argv);

}  // namespace vardeno
