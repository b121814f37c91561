#pragma once

// The Win32 layer's parts beyond the common interface: its folders can be chosen, for tests.

#include <memory>
#include <optional>
#include <string>

#include "platform.h"

namespace vardeno {

// The Win32 platform whose Windows folder is `windowsFolder` (without its trailing backslash),
// answered as the system's own folder is: too long from 255 characters on, unknown when empty;
// the system's own folder when none is given.
std::unique_ptr<Platform> CreateWin32Platform(std::optional<std::string> windowsFolder);

// Does for the files of the Windows folder what Windows does for an old program that may not
// write there: the user's copy in `localAppData`\VirtualStore, when there is one, stands in for
// the file, and a write that the Windows folder refuses goes there. Everything else goes to
// `files` unchanged.
std::unique_ptr<Platform> CreateVirtualStorePlatform(std::unique_ptr<Platform> files,
                                                     std::string localAppData);

}  // namespace vardeno
