#include "launcher.h"

#include "launch_command.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vardeno {
Launcher::Launcher(Platform& platform) : platform_(platform) {
  checkedBad_ = [this](const std::string& game) {
    const RomSetResult* verdict = RomVerdict(game);
    return verdict != nullptr && verdict->verdict == RomSetVerdict::Bad;
  };
}

// Called at the end of every public call that can change what the windows show, never from a
// destructor, so that the windows redraw once per event and an observer's exception reaches the
// caller. The others (the panels' own edits, writing the settings, building the options) tell
// nothing.
void Launcher::NotifyNow() {
  if (CalledBackWhileNotifying()) {
    return;
  }
  if (!changes_.Any()) {
    return;
  }
  notifying_ = true;
  const struct Reset {
    bool& notifying;
    ~Reset() { notifying = false; }
  } reset{notifying_};
  // Changes that a call back made (caught above) are told after, not inside, the notification.
  while (changes_.Any()) {
    // The ROM check's verdicts are in the Status column, and hide bad sets from working games.
    if (changes_.titles || changes_.facts || changes_.romCheck) {
      ++textsSeen_;
      GamesLearnedAbout();
    }
    const LauncherChanges changes = std::exchange(changes_, LauncherChanges{});
    if (observer_ != nullptr) {
      observer_->LauncherChanged(changes);
    }
  }
}

// The observer rule: a notification reads the launcher and changes nothing in it, so that the
// windows never redraw from a state that changes under them. The windows keep it by blocking
// their controls' signals while they update them; a call back breaks it.
bool Launcher::CalledBackWhileNotifying() const {
  assert(!notifying_ && "a notification called back into the launcher");
  return notifying_;
}

void Launcher::SetBackgroundWork(BackgroundWork* work) {
  background_.SetWork(work);
  identity_.ForgetQuestions();
  pendingLaunch_.reset();
  pendingRomCheck_.reset();
  romChecker_.Abandon();
  // Their answers will not come: the next narrowing or sort asks again.
  filterIndexBeingMade_.reset();
  narrowingsBeingMade_ = 0;
  sortsBeingMade_ = 0;
}

void Launcher::FlagOptionsChanged(Emulator emulator) {
  (emulator == Emulator::Mame ? changes_.mameOptions : changes_.mame32Options) = true;
}

void Launcher::StartLauncher() {
  if (!startSettingsLoaded_) {
    LoadStartSettings();
  }
  if (gamesAhead_.valid()) {
    FillGameList(gamesAhead_.get());
  } else {
    RebuildRomList();
  }
  changes_.facts |= facts_.TakeKept(
      factsAhead_.valid() ? factsAhead_.get()
                          : GameFacts::ReadKept(platform_, platform_.UserCacheFolder()));
  changes_.facts |= facts_.Show(emulatorChoice_ == Emulator::Mame);
  LearnChosenEmulator();
  NotifyNow();
}

void Launcher::ReadGamesAhead() {
  LoadStartSettings();
  romSource_ = RomSourceOfBoxes();
  // A thread when the system gives one; otherwise the games are read when StartLauncher takes
  // them. The thread uses the platform only, which outlives this launcher.
  gamesAhead_ = std::async(
      std::launch::async | std::launch::deferred,
      [&platform = platform_, source = romSource_] { return ListGames(platform, source); });
  // The facts kept from the last run, read beside the games.
  factsAhead_ = std::async(std::launch::async | std::launch::deferred,
                           [&platform = platform_, cacheFolder = platform_.UserCacheFolder()] {
                             return GameFacts::ReadKept(platform, cacheFolder);
                           });
  NotifyNow();
}

WriteResult Launcher::ExitLauncher(ExitWay way) {
  if (way != ExitWay::WindowDestroyed && visibleChild_ == ChildWindow::Author) {
    visibleChild_ = ChildWindow::None;
    changes_.windows = true;
  }
  WriteResult result = SaveSettings();
  SaveViewSettings();
  if (favouritesUnsaved_) {
    SaveFavourites();
  }
  if (way == ExitWay::WindowDestroyed) {
    // The system's end must not wait for the user to answer a message box, and may come inside
    // exit(), when the windows' toolkit may be gone: the windows are told nothing.
    if (!result.ok) {
      std::fprintf(stderr, "vardeno: %s\n", SettingsNotSavedText(result).c_str());
    }
  } else {
    NotifyNow();
    if (!result.ok && observer_ != nullptr) {
      observer_->SettingsNotSaved(result);
    }
  }
  platform_.EndProgram(result.ok ? EXIT_SUCCESS : EXIT_FAILURE);
  return result;
}

void Launcher::SelectEmulator(Emulator emulator) {
  ChooseEmulator(emulator);
  if (emulator != Emulator::Mame) {
    changes_.facts |= facts_.Show(false);
  }
  LearnChosenEmulator();
  NotifyNow();
}

void Launcher::ChooseEmulator(Emulator emulator) {
  if (optionButton_ == emulator) {
    return;
  }
  optionButton_ = emulator;
  emulatorChoice_ = emulator;
  changes_.choices = true;
}

std::string Launcher::TitleOf(const std::string& game, const MachineFacts* facts,
                              const GameTitles* titles) {
  if (facts != nullptr && facts->known) {
    return facts->title;
  }
  return EmulatorIdentity::TitleIn(titles, game);
}

std::string Launcher::GameTitle(const std::string& game) const {
  return TitleOf(game, Facts(game), identity_.Titles().get());
}

const MachineFacts* Launcher::Facts(const std::string& game) const {
  return facts_.Find(game);
}

std::string Launcher::GameTooltip(const std::string& game) const {
  std::string text = FactsTooltipText(Facts(game));
  if (text.empty()) {
    text = GameTitle(game);
  }
  if (IsFavourite(game)) {
    text = std::string(kFavouriteStar) + (text.empty() ? game : text);
  }
  if (const RomSetResult* verdict = RomVerdict(game)) {
    if (!text.empty()) {
      text += '\n';
    }
    text += RomVerdictTooltipText(*verdict);
  }
  return text;
}

std::string Launcher::SelectedRomName() const {
  const auto selected = games_.Selected();
  return selected ? games_.At(*selected) : std::string{};
}

std::string Launcher::BuildLaunchOptions() const {
  return LaunchOptionsFor(emulatorChoice_, Options(emulatorChoice_));
}

void Launcher::StartSelectedRom() {
  const std::string game = SelectedRomName();
  if (!game.empty()) {
    StartGame(game);
  }
  NotifyNow();
}

void Launcher::StartGame(const std::string& game) {
  const std::string programName = ProgramName(emulatorChoice_);
  // One START per press: a second press, or a key held down, does not start the game twice. A
  // START that waits for the program's answer is taken over by the next one.
  if (gameStart_.UnderWay(game, programName)) {
    return;
  }
  launchOptions_ = BuildLaunchOptions();
  Launch launch{.program = {},
                .game = game,
                .programName = programName,
                .launchOptions = launchOptions_,
                .options = Options(emulatorChoice_)};
  // Looked for away from the windows: in a folder of many game folders a program not spelled as
  // usual is found by listing them all. Meanwhile this game's START is under way.
  const Emulator emulator = emulatorChoice_;
  const auto look = std::make_pair(game, programName);
  if (!programLooks_.insert(look).second) {
    return;
  }
  background_.Run([this, &platform = platform_, emulator, look,
                   launch = std::move(launch)]() mutable {
    std::optional<FoundProgram> program = EmulatorIdentity::FindProgramIn(platform, emulator);
    return
        [this, emulator, look, launch = std::move(launch), program = std::move(program)]() mutable {
          programLooks_.erase(look);
          StartWithProgram(emulator, std::move(launch), std::move(program));
          NotifyNow();
        };
  });
}

void Launcher::StartWithProgram(Emulator emulator, Launch launch,
                                std::optional<FoundProgram> program) {
  if (!program) {
    ShowError(emulator == Emulator::Mame
                  ? MissingMameMessage(platform_.AbsolutePath(""), platform_.MameProgramSearched())
                  : MissingProgramMessage(launch.programName));
    return;
  }
  launch.program = std::move(*program);
  // MAME32 is always the old one; a file that cannot be told apart is taken for one too.
  const std::optional<std::string>& identity = launch.program.identity;
  if (emulator == Emulator::Mame32 || !identity) {
    gameStart_.Start(launch, false, listedSource_);
    return;
  }
  if (const std::optional<bool> known = identity_.KnownTodaysMame(*identity)) {
    gameStart_.Start(launch, *known, listedSource_);
    return;
  }
  const FoundProgram asked = launch.program;
  pendingLaunch_ = std::move(launch);
  identity_.AskWhichMame(asked);
}

// Asked ahead of START, so that START rarely waits for the answer.
void Launcher::LearnChosenEmulator() {
  if (emulatorChoice_ == Emulator::Mame) {
    identity_.LearnMame();
  }
}

void Launcher::ProgramAnswered(const FoundProgram& program, bool todaysMame) {
  if (!todaysMame && emulatorChoice_ == Emulator::Mame) {
    changes_.facts |= facts_.Show(false);
  }
  if (pendingRomCheck_ && pendingRomCheck_ == program.identity) {
    pendingRomCheck_.reset();
    if (todaysMame) {
      StartRomCheck(program);
    }
  }
  if (pendingLaunch_ && pendingLaunch_->program.identity == program.identity) {
    const Launch launch = std::move(*pendingLaunch_);
    pendingLaunch_.reset();
    gameStart_.Start(launch, todaysMame, listedSource_);
  }
  NotifyNow();
}

void Launcher::TodaysMameKnown(const FoundProgram& program, const std::string& versionAnswer) {
  if (emulatorChoice_ == Emulator::Mame) {
    changes_.facts |= facts_.TodaysMameKnown(program, versionAnswer);
  }
  NotifyNow();
}

void Launcher::FactsChanged() {
  changes_.facts = true;
  NotifyNow();
}

void Launcher::TitlesChanged() {
  changes_.titles = true;
  NotifyNow();
}

void Launcher::EmulatorFailed(std::string message) {
  ShowError(std::move(message));
  NotifyNow();
}

void Launcher::EmulatorStarted() {
  playedSinceActive_ = true;
}

void Launcher::EmulatorEnded() {
  ShowPreview();
  NotifyNow();
}

void Launcher::FrameActivated() {
  if (playedSinceActive_) {
    playedSinceActive_ = false;
    ShowPreview();
    NotifyNow();
  }
}

}  // namespace vardeno
