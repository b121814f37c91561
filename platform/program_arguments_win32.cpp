#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <QCoreApplication>
#include <QStringList>

#include "program_arguments.h"

namespace vardeno {

std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** const words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (words == nullptr) {
    return arguments;
  }
  for (int i = 0; i < count; ++i) {
    arguments.push_back(QString::fromWCharArray(words[i]).toStdString());
  }
  ::LocalFree(words);
  return arguments;
}

// Qt reads the wide command line too, and leaves out what it took out of argv.
std::vector<std::string> ApplicationArguments(int, char**) {
  std::vector<std::string> arguments;
  for (const QString& argument : QCoreApplication::arguments()) {
    arguments.push_back(argument.toStdString());
  }
  return arguments;
}

std::string SystemFolderName(const QString& folder) {
  return folder.toStdString();
}

}  // namespace vardeno
