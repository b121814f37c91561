#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "background_work.h"
#include "choices.h"
#include "emulator_identity.h"
#include "favourites.h"
#include "game_facts.h"
#include "game_filter.h"
#include "game_list.h"
#include "game_order.h"
#include "game_start.h"
#include "machine_facts.h"
#include "option_set.h"
#include "platform/platform.h"
#include "rom_catalogue.h"
#include "rom_checker.h"
#include "view_settings.h"

namespace vardeno {

// The child window of the frame that is meant to be visible.
enum class ChildWindow { None, Launcher, MamePanel, Mame32Panel, Author };
// Where the end of the program came from: QUIT, the launcher window (or the frame) closed, or the
// launcher window destroyed.
enum class ExitWay { QuitButton, WindowClosed, WindowDestroyed };

// A picture to load into the preview image; the ticket tells its answer from older ones'.
struct PictureRequest {
  std::uint64_t ticket = 0;
  std::string path;  // in the launcher's form
  // Kept in shape, centred on the preview's black, rather than stretched to fill it.
  bool keepAspectRatio = false;

  bool operator==(const PictureRequest&) const = default;
};

// What one call of the launcher changed, handed to the observer once, as the call ends.
struct LauncherChanges {
  bool gameList = false;            // entries (and so the selection) replaced
  bool selection = false;           // the selected entry
  bool caption = false;             // the frame's caption
  bool preview = false;             // which of preview image and placeholder is shown
  bool choices = false;             // the option buttons, the ROM-source boxes
  bool mameOptions = false;         // a field of MameOptions set by the program
  bool mame32Options = false;       // a field of Mame32Options set by the program
  bool windows = false;             // the visible child, the help or the error window
  bool titles = false;              // the games' titles from today's MAME
  bool facts = false;               // the games' facts from today's MAME
  bool order = false;               // the rows' order (GameOrder), the selection's row with it
  bool filters = false;             // the filters ticked (GameFilters)
  bool favourites = false;          // the games marked as favourites
  bool helpToScreenCorner = false;  // the help window is to be moved to the screen's corner
  bool romCheck = false;            // the ROM check's progress or the games' verdicts
  // The picture to load into the preview image, the newest asked for; older ones are dropped.
  std::optional<PictureRequest> pictureToLoad;

  bool operator==(const LauncherChanges&) const = default;
  bool Any() const { return *this != LauncherChanges{}; }
};

class LauncherObserver {
 public:
  virtual ~LauncherObserver() = default;
  // May read the launcher, never change it: a call back that would is a fault, stopped by an
  // assertion in debug builds; elsewhere its changes are told after this returns.
  virtual void LauncherChanged(const LauncherChanges& changes) = 0;
  // The settings could not be saved at a user's end (QUIT, the window closed). Told after the
  // last change has been, just before the end, so that a message box that waits here for the
  // user runs inside no notification.
  virtual void SettingsNotSaved(const WriteResult& /*result*/) {}
};

// The one owner of the state that the windows show, and the one that tells them of its changes;
// the emulator's identity and the start of a game are its parts.
class Launcher final : private EmulatorIdentity::Listener,
                       private GameStart::Listener,
                       private GameFacts::Listener,
                       private RomChecker::Listener {
 public:
  explicit Launcher(Platform& platform);
  ~Launcher() override = default;
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  void SetObserver(LauncherObserver* observer) { observer_ = observer; }
  // Where the programs' answers and the emulator's end are waited for; without it they are
  // waited for at once, on the caller's thread.
  // Replacing it drops the answers that the work before still owes: the questions are asked
  // again when they are next needed.
  void SetBackgroundWork(BackgroundWork* work);

  // Startup and shutdown.
  void StartLauncher();
  // The start's first half, for before the windows are made: the settings are read, and the
  // games that they choose are read and sorted on a thread of their own while the caller goes
  // on. StartLauncher then takes those games instead of reading the folder itself.
  void ReadGamesAhead();
  // Saves the settings and ends the program at once, which closes every window; a failed save
  // ends it with a failure status. The user's own ways (QUIT, the window closed) report a failed
  // save to the observer before the end; the destroyed way, which the system takes, writes it to
  // standard error, so that nothing holds the program open.
  WriteResult ExitLauncher(ExitWay way);

  // Settings file.
  std::string SettingsFilePath();
  std::string SettingsFileFolderPath();
  WriteResult WriteDefaultSettings();
  WriteResult SaveSettings();
  // Returns false when the file could not be opened or a value stopped the reading.
  bool LoadSettings();

  // Emulator choice: the option buttons.
  void SelectEmulator(Emulator emulator);
  Emulator EmulatorChoice() const { return emulatorChoice_; }
  std::optional<Emulator> SelectedOptionButton() const { return optionButton_; }

  // ROM catalogue.
  void SetRomSourceBox(RomSourceBox box, bool ticked);
  bool RomSourceBoxTicked(RomSourceBox box) const;
  Roms RomSource() const { return romSource_; }
  // Both read the folder in the background when the launcher has background work: the list that
  // is shown stays, and can be used, until the new one replaces it. A second call while a reading
  // runs starts over; the first one's list is never shown.
  void RefreshRomList();
  void RefreshKeepingSelection();
  // The emulator folder chosen while the program runs (the system's name for it): the program runs
  // there from then on, as if started there, and remembers it for the next start. The settings
  // are the user's, not the folder's, and stay. False when the folder cannot be entered.
  bool EnterEmulatorFolder(const std::string& folder);
  // A reading of the games runs whose list is to replace the one shown.
  bool GamesBeingRead() const { return gamesReading_ != nullptr; }
  // A long list's find index, or the rows that the find and the filters leave of it, are being
  // made: the rows shown change once they have come.
  bool GamesBeingNarrowed() const {
    return filterIndexBeingMade_.has_value() || narrowingsBeingMade_ > 0;
  }
  // A long list is being ordered by a column: the rows take the new order once it has come.
  bool GamesBeingSorted() const { return sortsBeingMade_ > 0; }
  // START looks for the emulator's program in the background, and starts the game once found.
  bool ProgramBeingLookedFor() const { return !programLooks_.empty(); }
  const GameList& Games() const { return games_; }
  void SelectGame(std::optional<std::size_t> index);
  std::string SelectedRomName() const;
  const std::string& FrameCaption() const { return frameCaption_; }
  // The title that today's MAME gives the game (UTF-8); empty when it knows none.
  std::string GameTitle(const std::string& game) const;
  // What today's MAME tells of the game; nothing before it has told. Valid until the next
  // change that reports `facts`.
  const MachineFacts* Facts(const std::string& game) const;
  // The game's tooltip: its facts, or its title alone.
  std::string GameTooltip(const std::string& game) const;

  // The game list as its view shows it: in rows, sorted by a column (a click on its header).
  const GameOrder& Order() const { return order_; }
  const GameSort& Sorting() const { return sort_; }
  // The column's text for the game, UTF-8; the title is the name where none is known.
  std::string GameText(const std::string& game, GameColumn column) const;
  // The same column again sorts the other way; another column sorts ascending.
  void SortGames(GameColumn column);
  // Ctrl+T: the list shows MAME's titles in place of the names, ordered by them (a game without
  // one by its name); again, the names in their order.
  void SwitchNamesAndTitles();
  bool TitlesShown() const { return titlesShown_; }
  void SelectRow(std::optional<std::size_t> row);
  std::optional<std::size_t> SelectedRow() const;

  // The find narrows the rows to the games whose name or title holds every word typed (UTF-8,
  // any bytes); an empty text finds every game. The filters leave out more. A selected game that
  // they leave out gives way to the first row shown.
  void FindGames(std::string_view typed);
  const GameFilters& Filters() const { return filters_; }
  void SetFilters(const GameFilters& filters);
  // How many games the rows show.
  std::size_t ShownCount() const { return order_.RowCount(games_.Size()); }
  // Whether the ROM check found the game's set bad, for "Only working games"; call again whenever
  // its verdicts change.
  void SetCheckedBad(std::function<bool(const std::string& game)> checkedBad);

  // Favourites, kept in the settings folder's favourites file.
  bool IsFavourite(const std::string& game) const { return favourites_.Contains(game); }
  // Marks or unmarks the selected game, and writes the file at once.
  void ToggleFavourite();

  // What the windows remember of how they are shown; read at the start, written at the end.
  ViewSettings& View() { return view_; }

  // Option sets.
  OptionSet& Options(Emulator emulator);
  const OptionSet& Options(Emulator emulator) const;
  // The panels' own edits: the panel already shows the new value, so no change is reported.
  void SetOptionText(Emulator emulator, ChoiceField field, std::string text);
  bool SetOptionCheck(Emulator emulator, CheckField field, CheckValue value);
  void ResetOptionsToDefaults(Emulator emulator);

  // Launch.
  // The options of a launch from the chosen emulator's option set.
  std::string BuildLaunchOptions() const;
  const std::string& LaunchOptions() const { return launchOptions_; }
  void StartSelectedRom();

  // ROM check: today's MAME verifies the listed sets in the background, those whose file or
  // program changed since the verdicts kept; the old emulators have none.
  void CheckRomSets();
  // Esc: the check ends, the verdicts found so far kept.
  void StopRomCheck();
  bool RomCheckRunning() const { return romChecker_.Running(); }
  // "Checking ROM sets: 12 of 2,000"; empty before the first check.
  std::string RomCheckProgress() const;
  // What the last checks found of the game; nothing when they found nothing.
  const RomSetResult* RomVerdict(const std::string& game) const {
    return romChecker_.Verdict(game);
  }

  // Screenshot preview.
  // The loading of the picture asked for with `ticket` ended. Returns true when the preview image
  // is to show it; an answer to an older request than the newest changes nothing.
  bool PictureLoaded(std::uint64_t ticket, bool loaded);
  // The picture asked for last is still loading after kPlaceholderDelay.
  void PictureStillLoading();
  bool PictureAwaited() const { return pictureAwaited_; }
  bool PreviewImageShown() const { return previewImageShown_; }
  bool PlaceholderShown() const { return !previewImageShown_; }
  // The frame became the active window. After a START the emulator has often ended by now, too
  // late for its end to be seen, and the selected game may have a new snapshot.
  void FrameActivated();

  // Which windows are meant to be visible.
  ChildWindow VisibleChild() const { return visibleChild_; }
  void OpenOptionPanel();
  void CloseOptionPanel();
  void ShowAuthorWindow();
  void CloseAuthorWindow();
  bool HelpWindowShown() const { return helpShown_; }
  void ShowHelpWindow();
  void HelpWindowClosed();
  bool ErrorWindowShown() const { return errorShown_; }
  const std::string& ErrorMessage() const { return errorMessage_; }
  void ErrorWindowClosed();

 private:
  // The steps that the public calls share: each changes the state and notes the change; the
  // public call that ran them tells the observer once, at its end.
  class SettingsApplier;
  bool ReadSettingsInto(SettingsApplier& applier);
  void ChooseEmulator(Emulator emulator);
  bool ClickRomSourceBox(RomSourceBox box, bool ticked);
  void LoadStartSettings();
  Roms RomSourceOfBoxes() const {
    return RomSourceBoxTicked(RomSourceBox::RomZip) ? Roms::ZipArchives : Roms::Folders;
  }
  void RebuildRomList();
  // The boxes' games read in the background, the list replaced when they have been read; with
  // `keepSelection` the selected game stays selected where it is still listed.
  void ReadGamesForTheBoxes(bool keepSelection);
  void GamesRead(const std::shared_ptr<std::atomic<bool>>& reading, bool keepSelection,
                 GameListing listing);
  void FillGameList(GameListing listing);
  // What the rows' texts are made of, and the find's index: the listed names and what is known of
  // them, each shared and never changed, so that the texts may be read on another thread; an
  // index or an order made of other parts is stale. The ROM check's verdicts are not among them.
  struct TextSources {
    std::shared_ptr<const std::vector<std::string>> names;
    std::shared_ptr<const MachineFactsTable> facts;  // none while they are not shown
    std::shared_ptr<const GameTitles> titles;

    bool operator==(const TextSources&) const = default;
  };
  // The rows in the order of the sort; a long list's, unless in the names' own order, made in the
  // background while the rows stay as they are (in the names' order for a `newList`).
  void ArrangeGames(bool newList = false);
  void ArrangeGamesInTheBackground(bool newList);
  void GamesArranged(const GameSort& sort, const TextSources& sources,
                     std::shared_ptr<const RowArrangement> arrangement);
  void SortBy(const GameSort& sort);
  std::string ViewSettingsPath();
  void LoadViewSettings();
  void SaveViewSettings();
  std::string FavouritesPath();
  void LoadFavourites();
  void SaveFavourites();
  // Facts or titles came: the find and the filters look again.
  void GamesLearnedAbout();
  bool Narrowing() const { return !findWords_.empty() || filters_.Any(); }
  TextSources CurrentTextSources() const;
  static std::string TitleOf(const std::string& game, const MachineFacts* facts,
                             const GameTitles* titles);
  // The game's text in the column; the Status column's needs the ROM check's `verdict`.
  static std::string TextOf(const std::string& game, GameColumn column, const MachineFacts* facts,
                            const GameTitles* titles, const RomSetResult* verdict);
  static std::shared_ptr<const GameFilterIndex> MakeFilterIndex(const TextSources& sources);
  // A long list's rows stay as they are until its index and the rows that it leaves, made in the
  // background, have come.
  void NarrowGames();
  void MakeFilterIndexInTheBackground(TextSources sources);
  void FilterIndexMade(const TextSources& sources, std::shared_ptr<const GameFilterIndex> index);
  void NarrowGamesInTheBackground();
  void GamesNarrowed(std::uint64_t asked, const std::shared_ptr<const RowArrangement>& arrangement,
                     std::shared_ptr<const RowArrangement> narrowed);
  void KeepSelectionShown();
  std::optional<std::size_t> FirstRowEntry() const;
  void Select(std::optional<std::size_t> index);
  void ShowPreview();
  void ShowError(std::string message);

  // Today's MAME or an old emulator: asked once per program file.
  void LearnChosenEmulator();
  void ProgramAnswered(const FoundProgram& program, bool todaysMame) override;
  void TodaysMameKnown(const FoundProgram& program, const std::string& versionAnswer) override;
  void FactsChanged() override;
  void TitlesChanged() override;
  void StartGame(const std::string& game);
  void StartWithProgram(Emulator emulator, Launch launch, std::optional<FoundProgram> program);
  void RomCheckProgramFound(const std::optional<FoundProgram>& program);
  void StartRomCheck(const FoundProgram& program);
  void RomCheckChanged() override;
  void EmulatorFailed(std::string message) override;
  void EmulatorStarted() override;
  void EmulatorEnded() override;
  void FlagOptionsChanged(Emulator emulator);
  void ShowChild(ChildWindow child);
  void SetPreviewImageShown(bool shown);
  void NotifyNow();
  bool CalledBackWhileNotifying() const;
  // Frees what the windows showed until now on another thread: a long list's take milliseconds.
  template <typename Replaced>
  void FreeInTheBackground(Replaced replaced) {
    background_.Run([replaced = std::move(replaced)]() mutable {
      replaced = Replaced();
      return [] {};
    });
  }

  Platform& platform_;
  LauncherObserver* observer_ = nullptr;
  BackgroundRunner background_;
  EmulatorIdentity identity_{platform_, background_, *this};
  GameStart gameStart_{platform_, background_, *this};
  GameFacts facts_{platform_, background_, *this};
  RomChecker romChecker_{platform_, background_, *this};
  // A check asked for before the program said whether it is today's MAME.
  std::optional<std::string> pendingRomCheck_;
  LauncherChanges changes_;
  bool notifying_ = false;
  bool startSettingsLoaded_ = false;
  std::future<GameListing> gamesAhead_;
  // Set when a newer reading replaces the one that runs; shared with that one's thread.
  std::shared_ptr<std::atomic<bool>> gamesReading_;
  std::future<std::optional<CachedFacts>> factsAhead_;

  Emulator emulatorChoice_ = Emulator::Mame;
  std::optional<Emulator> optionButton_;
  // Indexed by RomSourceBox.
  std::array<bool, 2> romSourceBoxes_{};
  Roms romSource_ = Roms::ZipArchives;
  // Where the games of the list that is shown are: START takes a game from that list.
  Roms listedSource_ = Roms::ZipArchives;
  GameList games_;
  ViewSettings view_;
  ViewSetting<std::vector<int>> sortSetting_{view_, "list.sort", {}};
  ViewSetting<bool> titlesSetting_{view_, "list.titles", false};
  bool titlesShown_ = false;
  GameSort sort_;
  GameOrder order_;
  // Counts the game lists and the titles and facts that came, each a new state of the rows' texts.
  std::uint64_t textsSeen_ = 0;
  std::vector<std::string> findWords_;
  GameFilters filters_;
  ViewSetting<bool> onlyFavouritesSetting_{view_, "list.only-favourites", false};
  ViewSetting<bool> hideClonesSetting_{view_, "list.hide-clones", false};
  ViewSetting<bool> onlyWorkingSetting_{view_, "list.only-working", false};
  // Made when the find or a filter first needs it after the list or its facts changed, of the
  // sources kept beside it; and the sources of the one being made in the background.
  std::shared_ptr<const GameFilterIndex> filterIndex_ = std::make_shared<const GameFilterIndex>();
  std::optional<TextSources> filterIndexSources_;
  std::optional<TextSources> filterIndexBeingMade_;
  // Counts the narrowings asked for: the rows of one made in the background are taken only while
  // no later one was asked.
  std::uint64_t narrowingsAsked_ = 0;
  int narrowingsBeingMade_ = 0;
  int sortsBeingMade_ = 0;
  std::function<bool(const std::string& game)> checkedBad_;
  // checkedBad_ reads the ROM check's verdicts, rather than what SetCheckedBad gave.
  bool checkedBadOfTheRomCheck_ = true;
  // The game selected when the find or the filters left nothing, given back when it shows again.
  std::string selectedBeforeNothingShown_;
  Favourites favourites_;
  // False when the file exists but could not be read, or was too long: it is never rewritten.
  bool favouritesWritable_ = true;
  bool favouritesUnsaved_ = false;
  std::string frameCaption_ = "MAME";
  OptionSet mameOptions_;
  OptionSet mame32Options_;
  std::string launchOptions_;
  // Started when its program has answered; a later START takes its place.
  std::optional<Launch> pendingLaunch_;
  // The games and programs whose START looks for the program, while it looks.
  std::set<std::pair<std::string, std::string>> programLooks_;
  bool previewImageShown_ = true;
  // An emulator was started since the frame was last active.
  bool playedSinceActive_ = false;
  std::uint64_t pictureTicket_ = 0;
  bool pictureAwaited_ = false;

  ChildWindow visibleChild_ = ChildWindow::Launcher;
  bool helpShown_ = false;
  bool errorShown_ = false;
  std::string errorMessage_ = "FILE ESEGUIBILE NON TROVATO";
};

// What the user is told when the settings file could not be written: the file and the reason.
std::string SettingsNotSavedText(const WriteResult& result);

}  // namespace vardeno
