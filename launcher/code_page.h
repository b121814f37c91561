#pragma once

#include <string>
#include <string_view>

namespace vardeno {

// The launcher's texts, and so the settings file's columns, hold one byte per character: the
// characters of Windows-1252 on every system. The windows hand texts over in UTF-8.

// A character that Windows-1252 cannot hold, or a byte that is no UTF-8, becomes '?'.
std::string Windows1252FromUtf8(std::string_view utf8);

// Every byte is a character: the five that Windows-1252 leaves unassigned stand for the control
// characters of the same number, as Windows reads them, so any bytes come back unchanged.
std::string Utf8FromWindows1252(std::string_view bytes);

}  // namespace vardeno
