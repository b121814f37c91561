// Stands in for MAME.exe in a demo folder: it tells what it was started with and ends, so that
// a launch can be seen without an emulator.

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string CommandLine(int argc, char* argv[]) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    if (i > 0) {
      line += ' ';
    }
    line += argv[i];
  }
  return line;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string line = CommandLine(argc, argv);
  std::printf("%s\n", line.c_str());
  std::ofstream log("demo-emulator.log", std::ios::app);
  log << line << std::endl;
  return log ? 0 : 1;
}
