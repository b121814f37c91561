// Stands in for the emulator in the tests: writes the arguments it received, one per line, into
// "emulator-args.txt" and its process id into "emulator-pid.txt" in its current folder, then stays
// alive for as many seconds as VARDENO_STAND_IN_SECONDS asks, so tests can see it outlive the
// launcher.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#define CURRENT_PROCESS_ID() GetCurrentProcessId()
#else
#include <unistd.h>
#define CURRENT_PROCESS_ID() getpid()
#endif

namespace {

// Written under another name first, so a reader never sees half a file.
void WriteWhole(const std::string& name, const std::string& text) {
  { std::ofstream(name + ".part", std::ios::binary) << text; }
  std::rename((name + ".part").c_str(), name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string arguments;
  for (int i = 0; i < argc; ++i) {
    arguments += std::string(argv[i]) + '\n';
  }
  WriteWhole("emulator-pid.txt", std::to_string(CURRENT_PROCESS_ID()));
  WriteWhole("emulator-args.txt", arguments);
  if (const char* seconds = std::getenv("VARDENO_STAND_IN_SECONDS")) {
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(seconds)));
  }
  return 0;
}
