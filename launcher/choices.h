#pragma once

namespace vardeno {

// EmulatorChoice: 0 = MAME, 1 = MAME32.
enum class Emulator { Mame = 0, Mame32 = 1 };
// The ROM-source pair: ROM-ZIP (RomSource 0, the ZIP archives) and ROM-DIR (RomSource 1, folders).
enum class RomSourceBox { RomZip, RomDir };

}  // namespace vardeno
