#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vardeno {

// How well today's MAME runs a machine, in its own words.
enum class DriverStatus { Unknown, Good, Imperfect, Preliminary };

// What today's MAME tells of one machine (UTF-8, as it writes them). A game that it does not
// know keeps `known` false and nothing else.
struct MachineFacts {
  bool known = false;
  std::string title;  // "description"
  std::string year;
  std::string maker;  // "manufacturer"
  std::string cloneOf;
  std::string romOf;
  DriverStatus status = DriverStatus::Unknown;
  bool isBios = false;
  bool isDevice = false;
  bool isMechanical = false;
  bool runnable = true;

  bool operator==(const MachineFacts&) const = default;
};

// The facts by game name; a name finds its facts in any case of its ASCII letters, as the game
// list compares names.
class MachineFactsTable {
 public:
  // Replaces what was kept for the name.
  void Set(std::string_view game, MachineFacts facts);
  // Nothing when the name was never set.
  const MachineFacts* Find(std::string_view game) const;
  std::size_t Size() const { return facts_.size(); }
  bool Empty() const { return facts_.empty(); }
  // Visits every name (in its key form) with its facts, in no order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const auto& [key, facts] : facts_) {
      visit(key, facts);
    }
  }

  bool operator==(const MachineFactsTable&) const = default;

 private:
  std::unordered_map<std::string, MachineFacts> facts_;
};

// The form under which a name is kept: MAME's machine names are in lower case.
std::string FactsKey(std::string_view game);

// The words for a status in MAME's own -listxml: "good", "imperfect", "preliminary"; empty for
// Unknown.
std::string_view DriverStatusWord(DriverStatus status);

// The tooltip of a game: its title, then year and maker, its parent and its status; empty when
// there are no facts.
std::string FactsTooltipText(const MachineFacts* facts);

}  // namespace vardeno
