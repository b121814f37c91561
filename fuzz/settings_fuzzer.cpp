// The settings reader over any bytes: read, save and read again must keep what the format holds.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_folder.h"
#include "fuzz/settings_round_trip.h"
#include "platform/forwarding_platform.h"

namespace {

// The system's own platform, but blind to a MAME that the machine has installed: asking it for
// its version and titles at each input would be most of the run.
class NoInstalledMame : public vardeno::ForwardingPlatform {
 public:
  NoInstalledMame() : ForwardingPlatform(vardeno::CreateSystemPlatform()) {}
  std::optional<std::string> FindMameProgram() override { return std::nullopt; }
};

std::unique_ptr<vardeno::Platform> platform;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vardeno::fuzz::EnterScratchEmulatorFolder();
  platform = std::make_unique<NoInstalledMame>();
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
