#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "choices.h"
#include "option_set.h"

namespace vardeno {

inline constexpr const char* kSettingsFileName = "vardeno.ini";

// Ends the text in one backslash, trailing spaces aside.
std::string EnsureTrailingBackslash(std::string_view text);

std::vector<std::string> DefaultSettingsLines();
std::vector<std::string> SettingsLines(const OptionSet& mame, const OptionSet& mame32,
                                       Emulator emulatorChoice, Roms romSource);

// Where the values of a settings file go as they are read.
class SettingsSink {
 public:
  virtual ~SettingsSink() = default;
  virtual void SetText(Emulator emulator, ChoiceField field, std::string text) = 0;
  // Returns false for a value outside 0 to 2, which stops the reading.
  virtual bool SetCheck(Emulator emulator, CheckField field, CheckValue value) = 0;
  virtual void ChooseEmulator(Emulator emulator) = 0;
  virtual void TickRomSourceBox(RomSourceBox box) = 0;
};

// Applies one line of the file. Returns false when a value cannot be read, which ends the reading.
bool ApplySettingsLine(std::string_view line, SettingsSink& sink);

}  // namespace vardeno
