#include "facts_gathering.h"

#include <algorithm>
#include <unordered_set>

#include "listxml_reader.h"
#include "rom_check.h"

namespace vardeno {
namespace {

constexpr std::string_view kListXml = "-listxml";
// What today's MAME ends with when some of the names it was given are no machine of its own; it
// has listed the others.
constexpr int kNoSuchMachine = 5;

std::vector<std::string> AskedNames(const std::vector<std::string>& games) {
  std::vector<std::string> asked;
  std::unordered_set<std::string> seen;
  for (const std::string& game : games) {
    if (std::optional<std::string> name = MachineNameToAsk(game);
        name && seen.insert(*name).second) {
      asked.push_back(std::move(*name));
    }
  }
  return asked;
}

std::vector<std::vector<std::string>> Batches(const std::string& program,
                                              const std::vector<std::string>& names) {
  // Room for the quoted program, the option and the line's end.
  const std::size_t fixed = program.size() + 3 + kListXml.size() + 2;
  std::vector<std::vector<std::string>> batches =
      RomCheckBatches(names, kCommandLineRoom > fixed ? kCommandLineRoom - fixed : 0);
  for (std::vector<std::string>& batch : batches) {
    batch.insert(batch.begin(), std::string(kListXml));
  }
  return batches;
}

// One run: the facts of the wanted names that it tells of go to `facts`; the names it was asked
// about and did not tell of are marked unknown when the answer was whole.
void AskOnce(Platform& platform, const std::string& program,
             const std::vector<std::string>& arguments,
             const std::unordered_set<std::string>& wanted, MachineFactsTable& facts) {
  std::unordered_set<std::string> told;
  ListXmlReader reader([&](std::string_view name, MachineFacts machine) {
    std::string key = FactsKey(name);
    if (wanted.contains(key)) {
      facts.Set(key, std::move(machine));
      told.insert(std::move(key));
    }
  });
  bool wellFormed = true;
  std::size_t received = 0;
  const std::optional<int> status = platform.StreamProgramOutput(
      program, arguments, kFactsLimit,
      [&](std::string_view piece) {
        received += piece.size();
        wellFormed = reader.Take(piece);
        return wellFormed;
      },
      OutputStreams::Output);
  // Given none of its machines, it lists nothing at all.
  const bool noneOfThem = status == kNoSuchMachine && received == 0;
  const bool whole = status && (*status == 0 || *status == kNoSuchMachine) &&
                     (noneOfThem || (wellFormed && reader.End()));
  if (!whole) {
    return;
  }
  const bool wholeList = arguments.size() == 1;
  auto markUnknown = [&](const std::string& name) {
    if (!told.contains(name)) {
      facts.Set(name, MachineFacts{});
    }
  };
  if (wholeList) {
    std::for_each(wanted.begin(), wanted.end(), markUnknown);
  } else {
    std::for_each(arguments.begin() + 1, arguments.end(), markUnknown);
  }
}

}  // namespace

std::vector<std::vector<std::string>> FactsQuestions(const std::string& program,
                                                     const std::vector<std::string>& games) {
  const std::vector<std::string> names = AskedNames(games);
  if (names.size() >= kWholeListFrom) {
    return {{std::string(kListXml)}};
  }
  return Batches(program, names);
}

MachineFactsTable GatherFacts(Platform& platform, const std::string& program,
                              const std::vector<std::string>& games) {
  MachineFactsTable facts;
  std::unordered_set<std::string> wanted;
  for (const std::string& game : games) {
    if (std::optional<std::string> name = MachineNameToAsk(game)) {
      wanted.insert(std::move(*name));
    } else {
      facts.Set(game, MachineFacts{});
    }
  }
  for (const std::vector<std::string>& arguments : FactsQuestions(program, games)) {
    AskOnce(platform, program, arguments, wanted, facts);
  }
  return facts;
}

}  // namespace vardeno
