// The game list's part of the launcher: the ROM-source pair, the readings of the folder, the
// emulator folder chosen while the program runs, and the selection.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "launcher.h"
#include "platform/start_folders.h"
#include "start_folder.h"

namespace vardeno {
namespace {

RomSourceBox Partner(RomSourceBox box) {
  return box == RomSourceBox::RomZip ? RomSourceBox::RomDir : RomSourceBox::RomZip;
}

}  // namespace

bool Launcher::RomSourceBoxTicked(RomSourceBox box) const {
  return romSourceBoxes_[static_cast<std::size_t>(box)];
}

void Launcher::SetRomSourceBox(RomSourceBox box, bool ticked) {
  if (ClickRomSourceBox(box, ticked)) {
    ReadGamesForTheBoxes(false);
  }
  NotifyNow();
}

// The pair keeps one box ticked: ticking a box unticks its partner, and unticking the one ticked
// box ticks it again. Returns whether the click changed the box, which rebuilds the list.
bool Launcher::ClickRomSourceBox(RomSourceBox box, bool ticked) {
  if (RomSourceBoxTicked(box) == ticked) {
    return false;
  }
  const RomSourceBox partner = Partner(box);
  const bool boxTicked = ticked || !RomSourceBoxTicked(partner);
  romSourceBoxes_[static_cast<std::size_t>(box)] = boxTicked;
  romSourceBoxes_[static_cast<std::size_t>(partner)] = !boxTicked;
  changes_.choices = true;
  return true;
}

void Launcher::RefreshRomList() {
  ReadGamesForTheBoxes(false);
  NotifyNow();
}

void Launcher::RebuildRomList() {
  // A reading in the background would bring an older list.
  if (gamesReading_) {
    gamesReading_->store(false);
    gamesReading_.reset();
  }
  romSource_ = RomSourceOfBoxes();
  FillGameList(ListGames(platform_, romSource_));
}

void Launcher::FillGameList(GameListing listing) {
  games_.Fill(std::move(listing.names));
  ++textsSeen_;
  listedSource_ = listing.source;
  ArrangeGames(true);
  facts_.GamesListed(games_.SharedNames());
  changes_.gameList = true;
  changes_.selection = true;
  frameCaption_ = std::move(listing.caption);
  changes_.caption = true;
  if (const std::optional<std::size_t> first = FirstRowEntry()) {
    Select(first);
  } else {
    SetPreviewImageShown(false);
  }
}

void Launcher::RefreshKeepingSelection() {
  ReadGamesForTheBoxes(true);
  NotifyNow();
}

void Launcher::ReadGamesForTheBoxes(bool keepSelection) {
  if (gamesReading_) {
    gamesReading_->store(false);
  }
  auto reading = std::make_shared<std::atomic<bool>>(true);
  gamesReading_ = reading;
  const Roms source = RomSourceOfBoxes();
  // Room for as many names as the list holds now: a list read again rarely grows much, and its
  // vector then never holds its names twice while it grows.
  const std::size_t expected = games_.Size() + games_.Size() / 16;
  // The source is derived now, before the list is read, and the settings keep it from now on.
  romSource_ = source;
  background_.Run([this, &platform = platform_, reading, source, keepSelection, expected] {
    GameListing listing =
        ListGames(platform, source, {.expected = expected, .wanted = reading.get()});
    return [this, reading, keepSelection, listing = std::move(listing)]() mutable {
      std::shared_ptr<const std::vector<std::string>> replaced = games_.SharedNames();
      GamesRead(reading, keepSelection, std::move(listing));
      NotifyNow();
      FreeInTheBackground(std::move(replaced));
    };
  });
}

void Launcher::GamesRead(const std::shared_ptr<std::atomic<bool>>& reading, bool keepSelection,
                         GameListing listing) {
  if (reading != gamesReading_) {
    return;
  }
  gamesReading_.reset();
  // The selection that the user sees when the new list comes, which may be later than the press.
  const std::string remembered = keepSelection ? SelectedRomName() : std::string();
  FillGameList(std::move(listing));
  if (!keepSelection) {
    return;
  }
  // The emulator may have been replaced meanwhile.
  LearnChosenEmulator();
  if (const std::optional<std::size_t> kept = games_.FindLast(remembered);
      kept && order_.Shown(*kept)) {
    Select(kept);
  }
}

bool Launcher::EnterEmulatorFolder(const std::string& folder) {
  if (EnterFolder(folder)) {
    return false;
  }
  RememberEmulatorFolder(platform_);
  pendingRomCheck_.reset();
  romChecker_.Forget();
  changes_.romCheck = true;
  RebuildRomList();
  LearnChosenEmulator();
  NotifyNow();
  return true;
}

void Launcher::SelectGame(std::optional<std::size_t> index) {
  Select(index);
  NotifyNow();
}

void Launcher::Select(std::optional<std::size_t> index) {
  if (games_.Select(index)) {
    changes_.selection = true;
    ShowPreview();
  }
}

}  // namespace vardeno
