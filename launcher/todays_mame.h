#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"

namespace vardeno {

// How long a program may take to answer "-version", and "-listfull". Today's MAME answers at
// once (0.15 s) and lists its 45,000 machines in about a second; the room is for a loaded
// machine, where starting a program alone can take seconds.
inline constexpr std::chrono::milliseconds kVersionLimit{5000};
inline constexpr std::chrono::milliseconds kTitlesLimit{30000};
inline constexpr std::size_t kVersionByteLimit = 4096;
inline constexpr std::size_t kTitlesByteLimit = std::size_t{32} << 20;

// An emulator that ends with a failing status this soon after START has failed to run the game.
inline constexpr std::chrono::milliseconds kFailureWatch{30000};
// An emulator that has run this long has begun its game: a START of the same game then starts
// another, and a signal that ends it is the user's or the system's end of the game, not a failure
// to run it. Today's MAME shows its window within a second or two.
inline constexpr std::chrono::milliseconds kRunningMoment{3000};
// At most this many of the emulator's last lines are told.
inline constexpr std::size_t kToldLines = 12;
// The emulator's output of the last launch, in the user's cache folder.
inline constexpr std::string_view kLastOutputFileName = "last-launch.txt";

// Today's MAME answers "-version" with its version and build: "0.251 (unknown)",
// "0.264 (mame0264)". Any other answer is an old emulator's.
bool IsTodaysMameVersion(std::string_view answer);

// The titles of "-listfull" ("pacman            \"Pac-Man (Midway)\""), by machine name; the
// titles are UTF-8, as today's MAME writes them.
using GameTitles = std::unordered_map<std::string, std::string>;
GameTitles ParseTitles(std::string_view listing);
// The key of a game's name in GameTitles: the machine names are in lower case.
std::string TitleKey(std::string_view game);

// The last `count` lines that hold something, without their line ends.
std::vector<std::string> LastLines(std::string_view output, std::size_t count);

// An emulator that ended so has failed to run the game.
bool FailedToRun(const ProgramEnd& end);

// What the error window tells of an emulator that failed: the game, the program and its
// status, then its last lines.
std::string EmulatorFailureText(const std::string& game, const std::string& program,
                                const ProgramEnd& end);
// What it tells of an emulator that the system would not start, in the system's words.
std::string StartFailureText(const std::string& game, const std::string& program,
                             const std::string& failure);

// Today's MAME takes an argument that begins with "-" for an option, and none of its machines'
// names begins so: such a game is not handed to it.
bool TakenForAnOption(std::string_view game);
std::string TakenForAnOptionText(const std::string& game, const std::string& program);

}  // namespace vardeno
