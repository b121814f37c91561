#pragma once

namespace vardeno {

// EmulatorChoice: 0 = MAME, 1 = MAME32.
enum class Emulator { Mame = 0, Mame32 = 1 };
// RomSource: 0 = the ZIP archives in "roms", 1 = the game folders of the current folder.
enum class Roms { ZipArchives = 0, Folders = 1 };
// The ROM-source pair: ROM-ZIP (the ZIP archives) and ROM-DIR (the folders).
enum class RomSourceBox { RomZip, RomDir };

}  // namespace vardeno
