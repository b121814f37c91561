#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "choices.h"
#include "game_list.h"
#include "platform/platform.h"

namespace vardeno {

// The emulator's own folders, never games; the names are compared exactly. The old emulators'
// seven, then those that today's MAME keeps beside itself: its default paths ("artpath",
// "nvram_directory", "swpath", "share_directory", "hlslpath", ...) and the folders its release
// ships.
inline constexpr auto kEmulatorFolders = std::to_array<std::string_view>({
    "bmp",      "pcx",   "roms",    "hi",       "cfg",       "inp",      "samples",
    "artwork",  "bgfx",  "cheat",   "comments", "crosshair", "ctrlr",    "diff",
    "docs",     "fonts", "hash",    "hiscore",  "hlsl",      "ini",      "keymaps",
    "language", "nvram", "plugins", "share",    "snap",      "software", "sta",
});
bool IsEmulatorFolder(std::string_view name);

// How one reading of the games goes: room made for `expected` names up front, and no names kept
// once `wanted`, where set, turns false (a newer reading has replaced this one).
struct GameReading {
  std::size_t expected = 0;
  const std::atomic<bool>* wanted = nullptr;
};

// The games of ".\roms\": every file whose name ends in ".ZIP" in any case, upper-cased and
// without that ending. An unreadable or missing folder gives the games read so far.
std::vector<std::string> ZipRomNames(Platform& platform, const GameReading& reading = {});
// The folders of the current folder, but for the emulator's own ones, names unchanged.
std::vector<std::string> RomFolderNames(Platform& platform, const GameReading& reading = {});

std::string ZipCaption(std::size_t count);
std::string FolderCaption(std::size_t count);

// One reading of the games: their names in the list's order and the caption that counts them.
struct GameListing {
  SortedGameNames names;
  std::string caption;
  Roms source = Roms::ZipArchives;
};
// The games of `romSource`. It uses nothing but the platform's ListFolder, so it may run on a
// thread of its own while the caller goes on.
GameListing ListGames(Platform& platform, Roms romSource, const GameReading& reading = {});

}  // namespace vardeno
