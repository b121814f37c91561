/*
 * Gives launcher tests a Launcher whose files and program end they can inspect, plus the first-run
 * settings rows to compare or edit.
 */
#pragma once

#include <gtest/gtest.h>

#include "emulator_folder.h"
#include "launcher/launcher.h"
#include "test_platform.h"

namespace vardeno::testing {

// The launcher over the system's platform, in a temporary emulator folder.
class LauncherTest : public ::testing::Test {
 protected:
  // Declared first, so the folder is there before the launcher is made and outlives it.
  EmulatorFolder folder;
  TestPlatform platform;
  Launcher launcher{platform};

  std::vector<std::string> GameNames() const { return launcher.Games().Names(); }
};

// Row order matters: tests replace rows by index, 13 for tmame and 14 for tdir.
inline const std::vector<std::string> kDefaultSettingsLines = {
    "  ____________________",       "|  Vardeno inifile   |",       " =========================",
    "|          mame  |  mame32 |", " ==========================",  " video     Best     Best    ",
    " vgafr     0        0       ", " pixel     Auto     Auto    ", " sound     0        0       ",
    " scali     1        1       ", " vesa      0        0       ", " ntsc      0        0       ",
    " cheat     0        0       ", " tmame     1        0       ", " tdir      1        0       ",
};

}  // namespace vardeno::testing
