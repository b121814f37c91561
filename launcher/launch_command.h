#pragma once

#include <string>

#include "choices.h"
#include "option_set.h"

namespace vardeno {

// The options of one launch from the chosen emulator's set, each ending in one space; only
// fields that differ from their defaults give options.
std::string LaunchOptionsFor(Emulator emulatorChoice, const OptionSet& options);
// "MAME" or "MAME32".
std::string ProgramName(Emulator emulatorChoice);
// The program name, the game and the options: "MAME PACMAN -640x480 -cheat ".
std::string CommandLine(const std::string& program, const std::string& game,
                        const std::string& launchOptions);
std::string MissingProgramMessage(const std::string& program);

}  // namespace vardeno
