#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "machine_facts.h"
#include "platform/platform.h"

namespace vardeno {

// Windows takes a command line of at most 32,767 characters; the program's path, the option and
// the spaces come out of this.
inline constexpr std::size_t kCommandLineRoom = 32767;
// From this many names on, the whole list is asked for in one run. Measured with 0.251: names
// cost 0.29 ms each in batches (2,000 in 0.7 s, 8,000 in 2.4 s), the whole list 2.8 s on an idle
// machine (5 s on a busy one, whose threads it shares).
inline constexpr std::size_t kWholeListFrom = 10000;
// How long one "-listxml" run may take: the whole list takes seconds, more on a loaded machine.
inline constexpr std::chrono::milliseconds kFactsLimit{180000};

// The arguments of the runs that ask for the games' facts: "-listxml" alone for the whole list,
// or followed by batches of the names that can be machines (MachineNameToAsk) that fit the
// command line beside `program`.
std::vector<std::vector<std::string>> FactsQuestions(const std::string& program,
                                                     const std::vector<std::string>& games);

// Asks the program for the facts of the games. Every game that it tells of has its facts; a game
// that it was asked about and did not tell of, in an answer that was whole, is marked unknown, as
// is a name that could be no machine's; the games of an answer cut short or malformed have none.
MachineFactsTable GatherFacts(Platform& platform, const std::string& program,
                              const std::vector<std::string>& games);

}  // namespace vardeno
