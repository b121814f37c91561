// Plays the launcher's part in the Windows tests: starts argv[2] as the command line of the
// program file argv[1] of the current folder, then ends at once as the launcher does. As
// "--ask PROGRAM" it asks the program its version instead, waiting for the answer until it is
// ended.

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/platform.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    return 2;
  }
  const auto platform = vardeno::CreateSystemPlatform();
  if (std::string(argv[1]) == "--ask") {
    platform->ProgramOutput(argv[2], {"-version"}, std::chrono::minutes(1), 4096);
    return 0;
  }
  vardeno::ProgramStart start;
  start.program = argv[1];
  start.command = std::string(argv[2]);
  if (!platform->StartProgram(start).program) {
    return 1;
  }
  platform->EndProgram(EXIT_SUCCESS);
}
