#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "machine_facts.h"

namespace vardeno {

// What the game list leaves out, ticked in its context menu.
struct GameFilters {
  bool onlyFavourites = false;
  bool hideClones = false;
  bool onlyWorking = false;

  bool operator==(const GameFilters&) const = default;
  bool Any() const { return *this != GameFilters{}; }
};

// The words of a find text, each in OrderForm, split at spaces and tabs; a word that another
// holds is left out, since it finds nothing more. Any bytes are taken as they are.
std::vector<std::string> FindWords(std::string_view typed);

// Whether today's MAME runs the set as a game: not preliminary, no BIOS, device or mechanical
// set, runnable, and known to it. A game without facts stays: the old emulators tell none.
bool WorkingGame(const MachineFacts* facts);

// "12 of 2,516": how many games the list shows of all.
std::string ShownCountText(std::size_t shown, std::size_t all);

// What the find and the filters look at in the listed games, made once per list (and again when
// facts come) so that a key press only compares: each game's name and title in OrderForm, whether
// it works, and its parent's entry.
class GameFilterIndex {
 public:
  struct Game {
    std::string name;
    std::string title;  // UTF-8; empty for none
    const MachineFacts* facts = nullptr;
  };
  using GameAt = std::function<Game(std::size_t entry)>;
  using EntryTest = std::function<bool(std::size_t entry)>;

  void Build(std::size_t entries, const GameAt& gameAt);
  std::size_t Size() const { return working_.size(); }

  // By entry, whether the game is shown: its name or title holds every word, and it passes the
  // filters. `favourite` is asked only for "Only favourites", `checkedBad` (the ROM check found
  // the set bad; may be empty) only for "Only working games". A clone is hidden when its parent is
  // shown.
  std::vector<bool> Shown(const std::vector<std::string>& words, const GameFilters& filters,
                          const EntryTest& favourite, const EntryTest& checkedBad) const;

 private:
  static constexpr std::uint32_t kNoParent = UINT32_MAX;

  void FindParents(const std::vector<std::string>& names,
                   const std::vector<std::string>& parentNames);
  std::string_view FormOf(std::size_t entry) const;
  bool HoldsEveryWord(std::size_t entry, const std::vector<std::string>& words) const;

  // Every game's "NAME\nTITLE" in OrderForm, one after another; formEnds_[entry] ends its own.
  std::string forms_;
  std::vector<std::size_t> formEnds_;
  std::vector<bool> working_;
  std::vector<std::uint32_t> parents_;
};

}  // namespace vardeno
