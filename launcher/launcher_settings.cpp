// The launcher's option sets and its settings file: where it is, its reading into the launcher's
// state, its saving.
#include <utility>

#include "launcher.h"
#include "platform/read_lines.h"
#include "settings_file.h"

namespace vardeno {

// Every value that the file sets goes in as a step; the boxes that it ticks are clicks, whose
// rebuilds of the ROM list the caller runs once for all.
class Launcher::SettingsApplier final : public SettingsSink {
 public:
  explicit SettingsApplier(Launcher& launcher) : launcher_(launcher) {}

  void SetText(Emulator emulator, ChoiceField field, std::string text) override {
    launcher_.SetOptionText(emulator, field, std::move(text));
    launcher_.FlagOptionsChanged(emulator);
  }
  bool SetCheck(Emulator emulator, CheckField field, CheckValue value) override {
    launcher_.FlagOptionsChanged(emulator);
    return launcher_.SetOptionCheck(emulator, field, value);
  }
  void ChooseEmulator(Emulator emulator) override { launcher_.ChooseEmulator(emulator); }
  void TickRomSourceBox(RomSourceBox box) override {
    romSourceClicked_ = launcher_.ClickRomSourceBox(box, true) || romSourceClicked_;
  }

  bool RomSourceClicked() const { return romSourceClicked_; }

 private:
  Launcher& launcher_;
  bool romSourceClicked_ = false;
};

void Launcher::LoadStartSettings() {
  LoadViewSettings();
  LoadFavourites();
  const std::string path = SettingsFilePath();
  if (platform_.ProbeFile(path, CaseMatch::Exact).missing) {
    WriteDefaultSettings();
  }
  // The boxes that the settings tick are clicks that would each rebuild the list; the start
  // reads the games once, for the end state.
  SettingsApplier applier(*this);
  ReadSettingsInto(applier);
  startSettingsLoaded_ = true;
}

std::string Launcher::SettingsFileFolderPath() {
  const SettingsFileFolderAnswer answer = platform_.SettingsFileFolder();
  switch (answer.kind) {
    case SettingsFileFolderAnswer::Kind::Named:
      return EnsureTrailingBackslash(answer.folder);
    case SettingsFileFolderAnswer::Kind::Exact:
      return answer.folder;
    case SettingsFileFolderAnswer::Kind::TooLong:
      // The system leaves the buffer as it was, all spaces: a lone backslash, the top of the
      // current drive.
      return "\\";
    case SettingsFileFolderAnswer::Kind::Unknown:
      break;
  }
  // The file name alone, in the current folder.
  return {};
}

std::string Launcher::SettingsFilePath() {
  return SettingsFileFolderPath() + kSettingsFileName;
}

WriteResult Launcher::WriteDefaultSettings() {
  return platform_.WriteLines(SettingsFilePath(), DefaultSettingsLines());
}

WriteResult Launcher::SaveSettings() {
  return platform_.WriteLines(
      SettingsFilePath(), SettingsLines(mameOptions_, mame32Options_, emulatorChoice_, romSource_));
}

bool Launcher::LoadSettings() {
  SettingsApplier applier(*this);
  const bool read = ReadSettingsInto(applier);
  if (applier.RomSourceClicked()) {
    RebuildRomList();
  }
  NotifyNow();
  return read;
}

bool Launcher::ReadSettingsInto(SettingsApplier& applier) {
  bool valuesRead = true;
  const bool opened = ReadLines(platform_, SettingsFilePath(), [&](std::string_view line) {
    valuesRead = ApplySettingsLine(line, applier);
    return valuesRead;
  });
  return opened && valuesRead;
}

std::string SettingsNotSavedText(const WriteResult& result) {
  return "The settings could not be saved to " + result.path + ":\n" + result.reason;
}

OptionSet& Launcher::Options(Emulator emulator) {
  return emulator == Emulator::Mame32 ? mame32Options_ : mameOptions_;
}

const OptionSet& Launcher::Options(Emulator emulator) const {
  return emulator == Emulator::Mame32 ? mame32Options_ : mameOptions_;
}

void Launcher::SetOptionText(Emulator emulator, ChoiceField field, std::string text) {
  CalledBackWhileNotifying();
  Options(emulator).SetText(field, std::move(text));
}

bool Launcher::SetOptionCheck(Emulator emulator, CheckField field, CheckValue value) {
  CalledBackWhileNotifying();
  return Options(emulator).SetCheck(field, value);
}

void Launcher::ResetOptionsToDefaults(Emulator emulator) {
  ResetToDefaults(Options(emulator));
  FlagOptionsChanged(emulator);
  NotifyNow();
}

}  // namespace vardeno
