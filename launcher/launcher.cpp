#include "launcher.h"

#include "launch_command.h"
#include "platform/text_lines.h"
#include "preview.h"
#include "settings_file.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vardeno {
namespace {

RomSourceBox Partner(RomSourceBox box) {
  return box == RomSourceBox::RomZip ? RomSourceBox::RomDir : RomSourceBox::RomZip;
}

}  // namespace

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

Launcher::Launcher(Platform& platform) : platform_(platform) {}

// Called at the end of every public call that can change what the windows show, never from a
// destructor, so that the windows redraw once per event and an observer's exception reaches the
// caller. The others (the panels' own edits, writing the settings, building the options) tell
// nothing.
void Launcher::NotifyNow() {
  if (!changes_.Any()) {
    return;
  }
  const LauncherChanges changes = std::exchange(changes_, LauncherChanges{});
  if (observer_ != nullptr) {
    observer_->LauncherChanged(changes);
  }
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
  NotifyNow();
}

void Launcher::LoadStartSettings() {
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

WriteResult Launcher::ExitLauncher(ExitWay way) {
  if (way != ExitWay::WindowDestroyed && visibleChild_ == ChildWindow::Author) {
    visibleChild_ = ChildWindow::None;
    changes_.windows = true;
  }
  WriteResult result = SaveSettings();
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

std::string Launcher::WindowsFolderPath() {
  const WindowsFolderAnswer answer = platform_.WindowsFolder();
  switch (answer.kind) {
    case WindowsFolderAnswer::Kind::Named:
      return EnsureTrailingBackslash(answer.folder);
    case WindowsFolderAnswer::Kind::Exact:
      return answer.folder;
    case WindowsFolderAnswer::Kind::TooLong:
      // The system leaves the buffer as it was, all spaces: a lone backslash, the top of the
      // current drive.
      return "\\";
    case WindowsFolderAnswer::Kind::Unknown:
      break;
  }
  // The file name alone, in the current folder.
  return {};
}

std::string Launcher::SettingsFilePath() {
  return WindowsFolderPath() + kSettingsFileName;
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

void Launcher::SelectEmulator(Emulator emulator) {
  ChooseEmulator(emulator);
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

bool Launcher::RomSourceBoxTicked(RomSourceBox box) const {
  return romSourceBoxes_[static_cast<std::size_t>(box)];
}

void Launcher::SetRomSourceBox(RomSourceBox box, bool ticked) {
  if (ClickRomSourceBox(box, ticked)) {
    RebuildRomList();
  }
  NotifyNow();
}

// The pair keeps one box ticked: ticking a box unticks its partner, and unticking the one ticked
// box ticks it again. Returns whether the click changed the box, which rebuilds the list.
bool Launcher::ClickRomSourceBox(RomSourceBox box, bool ticked) {
  if (RomSourceBoxTicked(box) == ticked) {
    return false;
  }
  const RomSourceBox partner = Partner(box);
  const bool boxTicked = ticked || !RomSourceBoxTicked(partner);
  romSourceBoxes_[static_cast<std::size_t>(box)] = boxTicked;
  romSourceBoxes_[static_cast<std::size_t>(partner)] = !boxTicked;
  changes_.choices = true;
  return true;
}

void Launcher::RefreshRomList() {
  RebuildRomList();
  NotifyNow();
}

void Launcher::RebuildRomList() {
  romSource_ = RomSourceOfBoxes();
  FillGameList(ListGames(platform_, romSource_));
}

void Launcher::FillGameList(GameListing listing) {
  games_.Fill(std::move(listing.names));
  changes_.gameList = true;
  changes_.selection = true;
  frameCaption_ = std::move(listing.caption);
  changes_.caption = true;
  if (games_.Empty()) {
    SetPreviewImageShown(false);
  } else {
    Select(0);
  }
}

void Launcher::RefreshKeepingSelection() {
  const std::string remembered = SelectedRomName();
  RebuildRomList();
  // The emulator may have been replaced meanwhile.
  LearnChosenEmulator();
  if (!games_.Empty()) {
    Select(games_.FindLast(remembered).value_or(0));
  }
  NotifyNow();
}

void Launcher::SelectGame(std::optional<std::size_t> index) {
  Select(index);
  NotifyNow();
}

void Launcher::Select(std::optional<std::size_t> index) {
  if (games_.Select(index)) {
    changes_.selection = true;
    ShowPreview();
  }
}

std::string Launcher::GameTitle(const std::string& game) const {
  if (const MachineFacts* facts = Facts(game); facts != nullptr && facts->known) {
    return facts->title;
  }
  if (!titles_) {
    return {};
  }
  const auto found = titles_->find(TitleKey(game));
  return found == titles_->end() ? std::string{} : found->second;
}

const MachineFacts* Launcher::Facts(const std::string& game) const {
  return facts_ ? facts_->Find(game) : nullptr;
}

std::string Launcher::GameTooltip(const std::string& game) const {
  std::string text = FactsTooltipText(Facts(game));
  return text.empty() ? GameTitle(game) : text;
}

std::string Launcher::SelectedRomName() const {
  const auto selected = games_.Selected();
  return selected ? games_.At(*selected) : std::string{};
}

OptionSet& Launcher::Options(Emulator emulator) {
  return emulator == Emulator::Mame32 ? mame32Options_ : mameOptions_;
}

const OptionSet& Launcher::Options(Emulator emulator) const {
  return emulator == Emulator::Mame32 ? mame32Options_ : mameOptions_;
}

void Launcher::SetOptionText(Emulator emulator, ChoiceField field, std::string text) {
  Options(emulator).SetText(field, std::move(text));
}

bool Launcher::SetOptionCheck(Emulator emulator, CheckField field, CheckValue value) {
  return Options(emulator).SetCheck(field, value);
}

void Launcher::ResetOptionsToDefaults(Emulator emulator) {
  ResetToDefaults(Options(emulator));
  FlagOptionsChanged(emulator);
  NotifyNow();
}

void Launcher::BuildLaunchOptions() {
  launchOptions_ += LaunchOptionsFor(emulatorChoice_, Options(emulatorChoice_));
}

void Launcher::StartSelectedRom() {
  const std::string game = SelectedRomName();
  if (!game.empty()) {
    StartGame(game);
  }
  NotifyNow();
}

void Launcher::StartGame(const std::string& game) {
  launchOptions_.clear();
  BuildLaunchOptions();
  const std::string programName = ProgramName(emulatorChoice_);
  std::optional<FoundProgram> program = FindEmulatorProgram(emulatorChoice_);
  if (!program) {
    ShowError(MissingProgramMessage(programName));
    return;
  }
  Launch launch{.program = std::move(*program),
                .game = game,
                .programName = programName,
                .launchOptions = launchOptions_,
                .options = Options(emulatorChoice_)};
  // MAME32 is always the old one; a file that cannot be told apart is taken for one too.
  const std::optional<std::string>& identity = launch.program.identity;
  if (emulatorChoice_ == Emulator::Mame32 || !identity) {
    StartLaunch(launch, false);
    return;
  }
  if (const auto known = todaysMame_.find(*identity); known != todaysMame_.end()) {
    StartLaunch(launch, known->second);
    return;
  }
  // Started when the program has answered; a later START takes this one's place.
  const FoundProgram asked = launch.program;
  pendingLaunch_ = std::move(launch);
  AskWhichMame(asked);
}

std::optional<Launcher::FoundProgram> Launcher::FindEmulatorProgram(Emulator emulator) const {
  const std::string program = ProgramName(emulator);
  const ProbeResult probe = platform_.ProbeFile(program + ".exe", CaseMatch::AnyCase);
  std::optional<std::string> path;
  if (!probe.missing) {
    path = probe.path;
  } else if (emulator == Emulator::Mame) {
    path = platform_.FindMameProgram();
  }
  if (!path) {
    return std::nullopt;
  }
  std::optional<std::string> identity = platform_.ProgramIdentity(*path);
  return FoundProgram{.path = std::move(*path), .identity = std::move(identity)};
}

// Asked ahead of START, so that START rarely waits for the answer. Even finding the program is
// done away from the windows: in a folder of tens of thousands of games it lists them all.
void Launcher::LearnChosenEmulator() {
  if (emulatorChoice_ != Emulator::Mame) {
    return;
  }
  RunInBackground([this] {
    std::optional<FoundProgram> program = FindEmulatorProgram(Emulator::Mame);
    return [this, program = std::move(program)] {
      if (program && program->identity) {
        LearnAbout(*program);
      }
    };
  });
}

void Launcher::LearnAbout(const FoundProgram& program) {
  const auto known = todaysMame_.find(*program.identity);
  if (known == todaysMame_.end()) {
    AskWhichMame(program);
  } else if (known->second) {
    ReadTitles(program);
  }
}

void Launcher::AskWhichMame(const FoundProgram& program) {
  if (!asking_.insert(*program.identity).second) {
    return;
  }
  RunInBackground([this, program, &platform = platform_] {
    const std::optional<std::string> answer =
        platform.ProgramOutput(program.path, {"-version"}, kVersionLimit, kVersionByteLimit);
    const bool todaysMame = answer && IsTodaysMameVersion(*answer);
    return [this, program, todaysMame] { ProgramAnswered(program, todaysMame); };
  });
}

void Launcher::ProgramAnswered(const FoundProgram& program, bool todaysMame) {
  const std::string& identity = *program.identity;
  asking_.erase(identity);
  todaysMame_[identity] = todaysMame;
  if (todaysMame) {
    ReadTitles(program);
  }
  if (pendingLaunch_ && pendingLaunch_->program.identity == identity) {
    const Launch launch = std::move(*pendingLaunch_);
    pendingLaunch_.reset();
    StartLaunch(launch, todaysMame);
  }
  NotifyNow();
}

void Launcher::ReadTitles(const FoundProgram& program) {
  if (titlesIdentity_ == *program.identity) {
    return;
  }
  titlesIdentity_ = *program.identity;
  titles_.reset();
  RunInBackground([this, program, &platform = platform_] {
    const std::optional<std::string> listing =
        platform.ProgramOutput(program.path, {"-listfull"}, kTitlesLimit, kTitlesByteLimit);
    auto titles =
        std::make_shared<const GameTitles>(listing ? ParseTitles(*listing) : GameTitles{});
    return [this, identity = *program.identity, titles = std::move(titles)]() mutable {
      TitlesRead(identity, std::move(titles));
    };
  });
}

void Launcher::TitlesRead(const std::string& identity, std::shared_ptr<const GameTitles> titles) {
  if (identity == titlesIdentity_) {
    titles_ = std::move(titles);
    changes_.titles = true;
  }
  NotifyNow();
}

TodaysMameFolders Launcher::FoldersForTodaysMame() {
  const std::string listed = romSource_ == Roms::ZipArchives ? "roms" : ".";
  std::string romPath = platform_.AbsolutePath(listed);
  // Today's MAME reads ';' in its search path as a separator; the relative name holds none.
  if (romPath.find(';') != std::string::npos) {
    romPath = listed;
  }
  return {.romPath = std::move(romPath), .snapshotFolder = platform_.AbsolutePath("snap")};
}

void Launcher::StartLaunch(const Launch& launch, bool todaysMame) {
  ProgramStart start;
  start.program = launch.program.path;
  std::string toldName = launch.programName;
  if (todaysMame) {
    const auto separator = launch.program.path.find_last_of("\\/");
    toldName = launch.program.path.substr(separator == std::string::npos ? 0 : separator + 1);
    start.command =
        TodaysMameCommand(toldName, launch.game, launch.options, FoldersForTodaysMame());
    start.consoleProgram = true;
  } else {
    start.command = CommandLine(launch.programName, launch.game, launch.launchOptions);
  }
  const std::string cacheFolder = platform_.UserCacheFolder();
  if (!cacheFolder.empty()) {
    start.outputFile = cacheFolder + std::string(kLastOutputFileName);
  }
  start.watchFor = kFailureWatch;
  std::unique_ptr<StartedProgram> started = platform_.StartProgram(start);
  // A failure to start is not told: the system said nothing of why.
  if (started) {
    WatchForFailure(std::move(started), launch.game, std::move(toldName));
  }
}

void Launcher::WatchForFailure(std::unique_ptr<StartedProgram> started, std::string game,
                               std::string programName) {
  std::shared_ptr<StartedProgram> program = std::move(started);
  RunInBackground([this, program, game = std::move(game), programName = std::move(programName)] {
    std::optional<ProgramEnd> end = program->WaitForEnd();
    return
        [this, game, programName, end = std::move(end)] { EmulatorEnded(game, programName, end); };
  });
}

void Launcher::EmulatorEnded(const std::string& game, const std::string& programName,
                             const std::optional<ProgramEnd>& end) {
  if (end && (end->signalled || end->status != 0)) {
    ShowError(EmulatorFailureText(game, programName, *end));
  }
  NotifyNow();
}

void Launcher::RunInBackground(BackgroundWork::Job job) {
  if (work_ != nullptr) {
    work_->Run(std::move(job));
    return;
  }
  job()();
}

void Launcher::ShowPreview() {
  PreviewDecision decision = DecidePreview(platform_, SelectedRomName());
  // The answers to earlier requests no longer count.
  ++pictureTicket_;
  pictureAwaited_ = decision.picture.has_value();
  if (!decision.picture) {
    changes_.pictureToLoad.reset();
    SetPreviewImageShown(false);
    return;
  }
  // What is shown stays until the picture has loaded, so that a picture that loads fast follows
  // the previous one without the placeholder in between.
  changes_.pictureToLoad =
      PictureRequest{.ticket = pictureTicket_, .path = std::move(*decision.picture)};
}

bool Launcher::PictureLoaded(std::uint64_t ticket, bool loaded) {
  const bool awaited = pictureAwaited_ && ticket == pictureTicket_;
  if (awaited) {
    pictureAwaited_ = false;
    // A picture that cannot be loaded is no reason to keep another game's picture.
    SetPreviewImageShown(loaded);
  }
  NotifyNow();
  return awaited && loaded;
}

void Launcher::PictureStillLoading() {
  if (pictureAwaited_) {
    SetPreviewImageShown(false);
  }
  NotifyNow();
}

void Launcher::SetPreviewImageShown(bool shown) {
  if (previewImageShown_ != shown) {
    previewImageShown_ = shown;
    changes_.preview = true;
  }
}

void Launcher::ShowChild(ChildWindow child) {
  if (visibleChild_ != child) {
    visibleChild_ = child;
    changes_.windows = true;
  }
}

void Launcher::OpenOptionPanel() {
  ShowChild(emulatorChoice_ == Emulator::Mame32 ? ChildWindow::Mame32Panel
                                                : ChildWindow::MamePanel);
  NotifyNow();
}

void Launcher::CloseOptionPanel() {
  ShowChild(ChildWindow::Launcher);
  NotifyNow();
}

void Launcher::ShowAuthorWindow() {
  ShowChild(ChildWindow::Author);
  NotifyNow();
}

void Launcher::CloseAuthorWindow() {
  ShowChild(ChildWindow::Launcher);
  NotifyNow();
}

void Launcher::ShowHelpWindow() {
  if (!helpShown_) {
    helpShown_ = true;
    changes_.windows = true;
    changes_.helpToScreenCorner = true;
  }
  NotifyNow();
}

void Launcher::HelpWindowClosed() {
  helpShown_ = false;
  changes_.windows = true;
  NotifyNow();
}

void Launcher::ShowError(std::string message) {
  errorMessage_ = std::move(message);
  errorShown_ = true;
  changes_.windows = true;
}

void Launcher::ErrorWindowClosed() {
  errorShown_ = false;
  changes_.windows = true;
  NotifyNow();
}

std::string SettingsNotSavedText(const WriteResult& result) {
  return "The settings could not be saved to " + result.path + ":\n" + result.reason;
}

}  // namespace vardeno
