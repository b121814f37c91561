// The settings reader over any bytes: read, save and read again must keep what the format holds.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "fuzz/fuzz_folder.h"
#include "fuzz/settings_round_trip.h"

namespace {

std::unique_ptr<vardeno::Platform> platform;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vardeno::fuzz::EnterScratchEmulatorFolder();
  platform = vardeno::CreateSystemPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto fault = vardeno::fuzz::SettingsRoundTripFault(bytes, *platform)) {
    std::fprintf(stderr, "settings round trip: %s\n", fault->c_str());
    std::abort();
  }
  return 0;
}
