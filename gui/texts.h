#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vardeno {

// Where the windows meet the logic, a text changes form, and the launcher's texts are of two
// kinds. The option texts (the panels' fields, entries and captions) hold one byte per character,
// the characters of Windows-1252 on every system, so that the settings file's columns stay as
// wide as it says. All the others (game names, the frame's caption, the error and save messages,
// paths) are bytes in the system's own 8-bit code page, as the file system names its files; the
// game titles that the emulator lists are UTF-8, as today's MAME writes them.

// Every byte is a character: the five that Windows-1252 leaves unassigned stand for the control
// characters of the same number, as Windows reads them, so any bytes come back unchanged.
QString FromOptionText(std::string_view bytes);
// A character that Windows-1252 cannot hold becomes '?'.
std::string ToOptionText(const QString& text);

QString FromSystemText(const std::string& bytes);
std::string ToSystemText(const QString& text);

}  // namespace vardeno
