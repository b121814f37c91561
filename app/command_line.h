#pragma once

#include <QStringList>

#include <optional>

namespace vardeno {

// `vardeno --help` and `vardeno --version`: answered on standard output before anything else
// starts, so that they need no display and touch no settings. Returns the status to end with
// when the command line asked for one of them.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv);

// Without a display to show the window on, the program says so rather than failing inside Qt.
// Returns the status to end with then.
std::optional<int> RefuseWithoutGraphicalSession(int argc, const char* const* argv);

// Whether the command line (the program's name first) holds options, Qt's own among them, which
// only the Qt application takes out.
bool HoldsOptions(const QStringList& arguments);

// `vardeno [FOLDER]`: with FOLDER, the program runs as if started there. Returns the status to
// end with, after a message on standard error, when the command line cannot be followed.
// Without FOLDER, in a folder that is no emulator folder (the home folder, where the menu starts
// the program), it goes to the folder used last, else to the usual one (~/mame) where it exists.
std::optional<int> EnterEmulatorFolderArgument(const QStringList& arguments);

// Without FOLDER, and still in no emulator folder: the user is to choose one
// (ChooseEmulatorFolder).
bool EmulatorFolderToBeChosen(const QStringList& arguments);
// The folder chooser; cancelled, the program stays in the current folder.
void ChooseEmulatorFolder();
// Remembers the current folder as the one used last, when it is an emulator folder.
void RememberEmulatorFolder();

}  // namespace vardeno
