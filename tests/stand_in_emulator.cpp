// Stands in for the emulator in the tests: writes the arguments it received, one per line with
// their lengths, into "emulator-args.txt" in its current folder, then stays alive for a while when
// VARDENO_STAND_IN_SECONDS asks it to, so that tests can see it outlive the launcher.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
  {
    std::ofstream out("emulator-args.txt.part", std::ios::binary);
    for (int i = 0; i < argc; ++i) {
      out << argv[i] << '\n';
    }
  }
  std::rename("emulator-args.txt.part", "emulator-args.txt");
  if (const char* seconds = std::getenv("VARDENO_STAND_IN_SECONDS")) {
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(seconds)));
  }
  return 0;
}
