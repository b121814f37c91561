#include "polling.h"

#include <fstream>
#include <iterator>
#include <thread>

namespace vardeno::testing {

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds bound,
               const std::function<void()>& between) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    if (between) {
      between();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return true;
}

std::string ReadWhenWritten(const std::filesystem::path& path) {
  if (!PollUntil([&path] { return std::filesystem::exists(path); })) {
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vardeno::testing
