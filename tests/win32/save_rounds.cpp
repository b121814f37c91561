// One of the launchers that save the same settings file at once in the Windows tests: saves
// argv[3] rounds of its own lines (process argv[2]) to argv[1], and exits with the number of
// saves that failed.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    return 255;
  }
  const std::string process = argv[2];
  const int rounds = std::atoi(argv[3]);
  const auto platform = vardeno::CreateSystemPlatform();
  int failures = 0;
  for (int round = 0; round < rounds; ++round) {
    std::vector<std::string> lines;
    for (int line = 0; line < 40; ++line) {
      lines.push_back("process " + process + " round " + std::to_string(round) + " line " +
                      std::to_string(line));
    }
    const vardeno::WriteResult result = platform->WriteLines(argv[1], lines);
    if (!result.ok) {
      ++failures;
      std::fprintf(stderr, "process %s round %d: %s\n", argv[2], round, result.reason.c_str());
    }
  }
  return failures;
}
