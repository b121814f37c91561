// The ROM check's part of the launcher: today's MAME found for it, the check started and stopped,
// its progress told.
#include <optional>
#include <string>

#include "launcher.h"

namespace vardeno {

void Launcher::CheckRomSets() {
  CalledBackWhileNotifying();
  if (emulatorChoice_ != Emulator::Mame) {
    return;
  }
  // Looked for away from the windows, as START looks for it.
  background_.Run([this, &platform = platform_] {
    return [this, program = EmulatorIdentity::FindProgramIn(platform, Emulator::Mame)] {
      RomCheckProgramFound(program);
      NotifyNow();
    };
  });
}

void Launcher::RomCheckProgramFound(const std::optional<FoundProgram>& program) {
  if (emulatorChoice_ != Emulator::Mame || !program || !program->identity) {
    return;
  }
  if (const std::optional<bool> known = identity_.KnownTodaysMame(*program->identity)) {
    if (*known) {
      StartRomCheck(*program);
    }
    return;
  }
  pendingRomCheck_ = program->identity;
  identity_.AskWhichMame(*program);
}

void Launcher::StartRomCheck(const FoundProgram& program) {
  const std::string cacheFolder = platform_.UserCacheFolder();
  romChecker_.Start({.program = program.path,
                     .programIdentity = program.identity.value_or(""),
                     .romPath = FoldersForTodaysMame(platform_, listedSource_).romPath,
                     .source = listedSource_,
                     .games = games_.Names(),
                     .cacheFile = cacheFolder.empty()
                                      ? cacheFolder
                                      : cacheFolder + std::string(kRomCheckCacheFileName)});
}

void Launcher::StopRomCheck() {
  CalledBackWhileNotifying();
  romChecker_.Stop();
}

std::string Launcher::RomCheckProgress() const {
  return RomCheckProgressText(romChecker_.Running(), romChecker_.Checked(), romChecker_.Total());
}

void Launcher::RomCheckChanged() {
  changes_.romCheck = true;
  NotifyNow();
}

}  // namespace vardeno
