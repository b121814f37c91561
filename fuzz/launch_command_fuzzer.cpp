// The launch command from any option texts, emulator choice and game names.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/launch_command_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const auto fault = vardeno::fuzz::LaunchCommandFault(input)) {
    std::fprintf(stderr, "launch command: %s\n", fault->c_str());
    std::abort();
  }
  return 0;
}
