#pragma once

#include <filesystem>

namespace vardeno::fuzz {

// Makes a fresh emulator folder the current folder, with its own settings folder, for the whole
// run of a fuzz target; removed when the target exits. In memory where the system offers it, since
// every input writes files.
void EnterScratchEmulatorFolder();

}  // namespace vardeno::fuzz
