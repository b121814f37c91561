/*
 * Makes the one optional FOLDER argument the process's current folder, returning 2 for too many
 * arguments, 1 for a folder that cannot be entered, and nullopt to go on.
 */
#include "emulator_folder_argument.h"

#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vardeno {

std::optional<int> EnterEmulatorFolderArgument(const QStringList& arguments) {
  if (arguments.size() > 2) {
    std::fputs("usage: vardeno [FOLDER]\n", stderr);
    return 2;
  }
  if (arguments.size() < 2) {
    // Without FOLDER the current folder stays.
    return std::nullopt;
  }
  const QString& folder = arguments[1];
  std::error_code error;
  std::filesystem::current_path(QFileInfo(folder).filesystemFilePath(), error);
  if (error) {
    std::fprintf(stderr, "vardeno: \"%s\" cannot be the emulator folder: %s\n",
                 folder.toLocal8Bit().constData(), error.message().c_str());
    return 1;
  }
  return std::nullopt;
}

}  // namespace vardeno
