#include "program_arguments.h"

#include <QFile>

namespace vardeno {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return {argv, argv + argc};
}

std::vector<std::string> ApplicationArguments(int argc, char** argv) {
  return ProgramArguments(argc, argv);
}

std::string SystemFolderName(const QString& folder) {
  return QFile::encodeName(folder).toStdString();
}

}  // namespace vardeno
