#include "fuzz/fuzz_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vardeno::fuzz {
namespace fs = std::filesystem;
namespace {

fs::path scratchRoot;

fs::path ScratchBase() {
  std::error_code error;
  if (fs::is_directory("/dev/shm", error)) {
    return "/dev/shm";
  }
  return fs::temp_directory_path();
}

void RemoveScratchRoot() {
  std::error_code ignored;
  fs::current_path("/", ignored);
  fs::remove_all(scratchRoot, ignored);
}

}  // namespace

void EnterScratchEmulatorFolder() {
  std::string pattern = (ScratchBase() / "vardeno-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(EXIT_FAILURE);
  }
  scratchRoot = pattern;
  fs::create_directory(scratchRoot / "emulator");
  fs::create_directory(scratchRoot / "config");
  setenv("XDG_CONFIG_HOME", (scratchRoot / "config").c_str(), 1);
  fs::current_path(scratchRoot / "emulator");
  std::atexit(RemoveScratchRoot);
}

}  // namespace vardeno::fuzz
