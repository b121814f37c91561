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

// Every operation that can change what the windows show runs inside one; the observer hears of the
// changes once, when the outermost operation returns, so the windows redraw once per event however
// much it changed. The others (the panels' own edits, writing the settings, building the options)
// run outside; ExitLauncher tells the observer itself, since the program ends before it returns.
class Launcher::Operation {
 public:
  explicit Operation(Launcher& launcher) : launcher_(launcher) { ++launcher_.depth_; }
  ~Operation() {
    if (--launcher_.depth_ == 0) {
      launcher_.NotifyNow();
    }
  }
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

 private:
  Launcher& launcher_;
};

class Launcher::SettingsApplier final : public SettingsSink {
 public:
  explicit SettingsApplier(Launcher& launcher) : launcher_(launcher) {}

  void SetText(Emulator emulator, OptionField field, std::string text) override {
    launcher_.SetOptionText(emulator, field, std::move(text));
    launcher_.FlagOptionsChanged(emulator);
  }
  bool SetCheck(Emulator emulator, OptionField field, CheckValue value) override {
    launcher_.FlagOptionsChanged(emulator);
    return launcher_.SetOptionCheck(emulator, field, value);
  }
  void ChooseEmulator(Emulator emulator) override { launcher_.SelectEmulator(emulator); }
  void TickRomSourceBox(RomSourceBox box) override { launcher_.SetRomSourceBox(box, true); }

 private:
  Launcher& launcher_;
};

Launcher::Launcher(Platform& platform) : platform_(platform) {}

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
  Operation operation(*this);
  if (!startSettingsLoaded_) {
    LoadStartSettings();
  }
  if (gamesAhead_.valid()) {
    FillGameList(gamesAhead_.get());
  } else {
    RefreshRomList();
  }
}

void Launcher::ReadGamesAhead() {
  Operation operation(*this);
  LoadStartSettings();
  romSource_ = RomSourceOfBoxes();
  // A thread when the system gives one; otherwise the games are read when StartLauncher takes
  // them. The thread uses the platform only, which outlives this launcher.
  gamesAhead_ = std::async(
      std::launch::async | std::launch::deferred,
      [&platform = platform_, source = romSource_] { return ListGames(platform, source); });
}

void Launcher::LoadStartSettings() {
  Operation operation(*this);
  const std::string path = SettingsFilePath();
  if (platform_.ProbeFile(path, CaseMatch::Exact).missing) {
    WriteDefaultSettings();
  }
  // The boxes that the settings tick would each rebuild the list; the start reads the games once,
  // for the end state.
  loadingSettings_ = true;
  LoadSettings();
  loadingSettings_ = false;
  startSettingsLoaded_ = true;
}

WriteResult Launcher::ExitLauncher(ExitWay way) {
  if (way != ExitWay::WindowDestroyed && visibleChild_ == ChildWindow::Author) {
    visibleChild_ = ChildWindow::None;
    changes_.windows = true;
  }
  WriteResult result = SaveSettings();
  if (!result.ok) {
    // An end that the system takes must not wait for the user to answer a message box.
    if (way == ExitWay::WindowDestroyed) {
      std::fprintf(stderr, "vardeno: %s\n", SettingsNotSavedText(result).c_str());
    } else {
      changes_.settingsNotSaved = result;
    }
  }
  NotifyNow();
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
  Operation operation(*this);
  SettingsApplier applier(*this);
  bool valuesRead = true;
  const bool opened = ReadLines(platform_, SettingsFilePath(), [&](std::string_view line) {
    valuesRead = ApplySettingsLine(line, applier);
    return valuesRead;
  });
  return opened && valuesRead;
}

void Launcher::SelectEmulator(Emulator emulator) {
  Operation operation(*this);
  if (optionButton_ == emulator) {
    return;
  }
  optionButton_ = emulator;
  emulatorChoice_ = static_cast<int>(emulator);
  changes_.choices = true;
}

bool Launcher::RomSourceBoxTicked(RomSourceBox box) const {
  return romSourceBoxes_[static_cast<std::size_t>(box)];
}

void Launcher::SetRomSourceBox(RomSourceBox box, bool ticked) {
  Operation operation(*this);
  if (RomSourceBoxTicked(box) == ticked) {
    return;
  }
  romSourceBoxes_[static_cast<std::size_t>(box)] = ticked;
  changes_.choices = true;
  OnRomSourceBoxClicked(box);
}

void Launcher::OnRomSourceBoxClicked(RomSourceBox box) {
  Operation operation(*this);
  const RomSourceBox partner = Partner(box);
  ++pairDepth_;
  if (RomSourceBoxTicked(box) && RomSourceBoxTicked(partner)) {
    SetRomSourceBox(partner, false);
  }
  if (!RomSourceBoxTicked(box) && !RomSourceBoxTicked(partner)) {
    SetRomSourceBox(box, true);
  }
  --pairDepth_;
  // The boxes that the rule changed would rebuild the list too, each in turn; only the end
  // state counts, so it is rebuilt once, by the outermost handling.
  if (pairDepth_ == 0 && !loadingSettings_) {
    RefreshRomList();
  }
}

void Launcher::RefreshRomList() {
  Operation operation(*this);
  romSource_ = RomSourceOfBoxes();
  FillGameList(ListGames(platform_, romSource_));
}

void Launcher::FillGameList(GameListing listing) {
  Operation operation(*this);
  games_.Fill(std::move(listing.names));
  changes_.gameList = true;
  changes_.selection = true;
  frameCaption_ = std::move(listing.caption);
  changes_.caption = true;
  if (games_.Empty()) {
    SetPreviewImageShown(false);
  } else {
    SelectGame(0);
  }
}

void Launcher::RefreshKeepingSelection() {
  Operation operation(*this);
  const std::string remembered = SelectedRomName();
  RefreshRomList();
  if (games_.Empty()) {
    return;
  }
  SelectGame(games_.FindLast(remembered).value_or(0));
}

void Launcher::SelectGame(std::optional<std::size_t> index) {
  Operation operation(*this);
  if (games_.Select(index)) {
    changes_.selection = true;
    ShowPreview();
  }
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

void Launcher::SetOptionText(Emulator emulator, OptionField field, std::string text) {
  Options(emulator).SetText(field, std::move(text));
}

bool Launcher::SetOptionCheck(Emulator emulator, OptionField field, CheckValue value) {
  return Options(emulator).SetCheck(field, value);
}

void Launcher::ResetOptionsToDefaults(Emulator emulator) {
  Operation operation(*this);
  ResetToDefaults(Options(emulator));
  FlagOptionsChanged(emulator);
}

void Launcher::BuildLaunchOptions() {
  const Emulator chosen = emulatorChoice_ == 1 ? Emulator::Mame32 : Emulator::Mame;
  launchOptions_ += LaunchOptionsFor(emulatorChoice_, Options(chosen));
}

void Launcher::StartSelectedRom() {
  Operation operation(*this);
  const std::string game = SelectedRomName();
  if (game.empty()) {
    return;
  }
  launchOptions_.clear();
  BuildLaunchOptions();
  const std::string program = ProgramName(emulatorChoice_);
  const ProbeResult probe = platform_.ProbeFile(program + ".exe", CaseMatch::AnyCase);
  if (probe.missing) {
    ShowError(MissingProgramMessage(program));
    return;
  }
  platform_.StartProgram(probe.path, CommandLine(program, game, launchOptions_));
}

void Launcher::ShowPreview() {
  Operation operation(*this);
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
  Operation operation(*this);
  if (!pictureAwaited_ || ticket != pictureTicket_) {
    return false;
  }
  pictureAwaited_ = false;
  // A picture that cannot be loaded is no reason to keep another game's picture.
  SetPreviewImageShown(loaded);
  return loaded;
}

void Launcher::PictureStillLoading() {
  Operation operation(*this);
  if (pictureAwaited_) {
    SetPreviewImageShown(false);
  }
}

void Launcher::SetPreviewImageShown(bool shown) {
  if (previewImageShown_ != shown) {
    previewImageShown_ = shown;
    changes_.preview = true;
  }
}

void Launcher::ShowChild(ChildWindow child) {
  Operation operation(*this);
  if (visibleChild_ != child) {
    visibleChild_ = child;
    changes_.windows = true;
  }
}

void Launcher::OpenOptionPanel() {
  ShowChild(emulatorChoice_ == 1 ? ChildWindow::Mame32Panel : ChildWindow::MamePanel);
}

void Launcher::CloseOptionPanel() {
  ShowChild(ChildWindow::Launcher);
}

void Launcher::ShowAuthorWindow() {
  ShowChild(ChildWindow::Author);
}

void Launcher::CloseAuthorWindow() {
  ShowChild(ChildWindow::Launcher);
}

void Launcher::ShowHelpWindow() {
  Operation operation(*this);
  if (helpShown_) {
    return;
  }
  helpShown_ = true;
  changes_.windows = true;
  changes_.helpToScreenCorner = true;
}

void Launcher::HelpWindowClosed() {
  Operation operation(*this);
  helpShown_ = false;
  changes_.windows = true;
}

void Launcher::ShowError(std::string message) {
  Operation operation(*this);
  errorMessage_ = std::move(message);
  errorShown_ = true;
  changes_.windows = true;
}

void Launcher::ErrorWindowClosed() {
  Operation operation(*this);
  errorShown_ = false;
  changes_.windows = true;
}

std::string SettingsNotSavedText(const WriteResult& result) {
  return "The settings could not be saved to " + result.path + ":\n" + result.reason;
}

}  // namespace vardeno
