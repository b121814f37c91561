#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "choices.h"
#include "option_set.h"
#include "platform/platform.h"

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
// The same text for MAME.exe, then where today's MAME was looked for: which names, in the
// emulator folder `folder` (the system's form) and after it.
std::string MissingMameMessage(const std::string& folder, const MameProgramSearch& search);

// A resolution that today's MAME takes: WxH or WxH@R, in digits.
bool IsResolutionText(std::string_view text);
// What the fields of the set give today's MAME, in the table's order, each argument whole.
std::vector<std::string> TodaysMameOptions(const OptionSet& options);

// Where today's MAME is told to look: the folder the list was read from, and "snap" beside it.
struct TodaysMameFolders {
  std::string romPath;
  std::string snapshotFolder;
};
// The program's name, the game, the fields' options, then the folders.
std::vector<std::string> TodaysMameCommand(const std::string& programName, const std::string& game,
                                           const OptionSet& options,
                                           const TodaysMameFolders& folders);

}  // namespace vardeno
