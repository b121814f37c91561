#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vardeno {

// The emulators' program files, every name that any part of the launcher looks for. Each is found
// in any case in the emulator folder (the exact spelling first); "mame" is also looked for on
// PATH, there only in its exact spelling.
inline constexpr std::string_view kMameProgram = "MAME.exe";
inline constexpr std::string_view kMame32Program = "MAME32.exe";
// Today's MAME: its POSIX name, and the older 64-bit Windows build's.
inline constexpr std::string_view kTodaysMameProgram = "mame";
inline constexpr std::string_view kMame64Program = "mame64.exe";

inline constexpr std::array kEmulatorPrograms = {kMameProgram, kMame32Program, kTodaysMameProgram,
                                                 kMame64Program};

// Whether a folder entry's name is one of the programs' names, in any case.
bool IsEmulatorProgramName(std::string_view name);

// The spellings that users and packages give the programs (as in the table, all upper case, all
// lower case, upper case with a lower-case ".exe"), each once: probed one by one before a folder
// is listed for the others, which may take long among tens of thousands of games.
std::vector<std::string> UsualProgramSpellings();

}  // namespace vardeno
