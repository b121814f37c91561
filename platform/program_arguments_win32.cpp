#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include "program_arguments.h"

namespace vardeno {

QStringList ProgramArguments(int, char**) {
  QStringList arguments;
  int count = 0;
  wchar_t** const words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (words == nullptr) {
    return arguments;
  }
  for (int i = 0; i < count; ++i) {
    arguments.append(QString::fromWCharArray(words[i]));
  }
  ::LocalFree(words);
  return arguments;
}

}  // namespace vardeno
