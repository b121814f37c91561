#include "fuzz/launch_command_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "fuzz/byte_reader.h"
#include "fuzz/fault_log.h"
#include "launcher/launch_command.h"
#include "launcher/launcher.h"
#include "launcher/rom_catalogue.h"
#include "text/ascii_case.h"

namespace vardeno::fuzz {
namespace {

constexpr std::size_t kMaxNames = 8;

// A started program that runs past the watch.
class RunningOn final : public StartedProgram {
 public:
  std::optional<ProgramEnd> WaitForEnd() override { return std::nullopt; }
};

// A game folder that holds exactly the given names and the emulator program, or not; it has no
// screenshots and no settings, and records starts instead of running them.
class RecordingPlatform final : public Platform {
 public:
  RecordingPlatform(std::vector<std::string> names, bool zipArchives, bool programMissing)
      : names_(std::move(names)), zipArchives_(zipArchives), programMissing_(programMissing) {}

  ProbeResult ProbeFile(const std::string& path, CaseMatch) override {
    return {.missing = !path.ends_with(".exe") || programMissing_, .path = path};
  }
  std::optional<std::string> FindFile(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  bool ListFolder(const std::string& folder, const EntryVisitor& visit) override {
    if (folder != (zipArchives_ ? "roms\\" : ".\\")) {
      return false;
    }
    for (const std::string& name : names_) {
      visit(zipArchives_ ? name + ".zip" : name, !zipArchives_);
    }
    return true;
  }
  std::optional<std::string> ReadRegularFile(const std::string&, std::size_t) const override {
    return std::nullopt;
  }
  WriteResult WriteLines(const std::string& path, const std::vector<std::string>&) override {
    return {.ok = true, .path = path, .reason = {}};
  }
  StartResult StartProgram(const ProgramStart& start) override {
    const auto* commandLine = std::get_if<CommandLineText>(&start.command);
    starts.emplace_back(start.program, commandLine ? *commandLine : std::string{});
    return {.program = std::make_unique<RunningOn>(), .failure = {}};
  }
  SettingsFileFolderAnswer SettingsFileFolder() const override { return {}; }
  // No program here answers: each is one of the old emulators.
  std::optional<std::string> ProgramOutput(const std::string&, const std::vector<std::string>&,
                                           std::chrono::milliseconds, std::size_t) override {
    return std::nullopt;
  }
  std::optional<int> StreamProgramOutput(const std::string&, const std::vector<std::string>&,
                                         std::chrono::milliseconds, const OutputTaker&,
                                         OutputStreams) override {
    return std::nullopt;
  }
  std::optional<std::string> FindMameProgram() override { return std::nullopt; }
  MameProgramSearch MameProgramSearched() const override {
    return {.name = "mame", .placesAfterFolder = {}};
  }
  std::optional<std::string> ProgramIdentity(const std::string& program) override {
    return program;
  }
  std::string AbsolutePath(const std::string& path) override { return path; }
  std::string UserCacheFolder() override { return {}; }
  std::string UserSettingsFolder() override { return {}; }
  void EndProgram(int) override {}

  std::vector<std::pair<std::string, std::string>> starts;

 private:
  std::vector<std::string> names_;
  bool zipArchives_;
  bool programMissing_;
};

// The games that the list must offer: upper-cased archive names, or the folders as they are but
// for the emulator's own.
std::vector<std::string> ExpectedGames(const std::vector<std::string>& names, bool zipArchives) {
  std::vector<std::string> games;
  for (const std::string& name : names) {
    if (zipArchives) {
      games.push_back(UpperCaseAscii(name));
    } else if (name != "." && name != ".." && !IsEmulatorFolder(name)) {
      games.push_back(name);
    }
  }
  std::sort(games.begin(), games.end());
  return games;
}

// The fields come in the table's order: a choice text for each choice field, a byte for each check.
void FillOptions(ByteReader& input, Emulator emulator, Launcher& launcher, FaultLog& faults) {
  for (const FieldDescriptor& descriptor : kOptionFields) {
    if (IsChoice(descriptor)) {
      launcher.SetOptionText(emulator, ChoiceOf(descriptor), ChoiceText(input, descriptor.entries));
      continue;
    }
    const CheckField field = CheckOf(descriptor);
    const CheckValue before = launcher.Options(emulator).Check(field);
    const CheckValue value = static_cast<std::int8_t>(input.Byte()) % 4;
    const bool accepted = launcher.SetOptionCheck(emulator, field, value);
    faults.Expect(accepted == (value >= 0 && value <= 2), "a check value was refused wrongly");
    faults.Expect(launcher.Options(emulator).Check(field) == (accepted ? value : before),
                  "a refused check value changed the field");
  }
}

// The MAME sound card digit for each entry, in list order; a typed text gives "0".
constexpr std::array<std::pair<std::string_view, char>, 8> kSoundcardDigits = {{
    {"Nosound ", '0'},
    {"Sound blaster ", '1'},
    {"Sound Blaster AWE32", '2'},
    {"Pro Audio SP", '3'},
    {"Ultrasound Max", '4'},
    {"Ultrasound", '5'},
    {"Windows sound system", '6'},
    {"Ensoniq Soundscape", '7'},
}};

char SoundcardDigit(const std::string& sound) {
  const auto found = std::find_if(kSoundcardDigits.begin(), kSoundcardDigits.end(),
                                  [&sound](const auto& entry) { return entry.first == sound; });
  return found == kSoundcardDigits.end() ? '0' : found->second;
}

struct ExpectedOption {
  OptionField field;
  std::string_view mame;
  std::string_view mame32;
};

// What each field adds off its default, in command-line order, for MAME and for MAME32: "%" stands
// for the field's text and "#" for its sound card digit.
constexpr ExpectedOption kExpectedOptions[] = {
    {ChoiceField::Resolution, "-% ", "-% "},
    {ChoiceField::VgaFreq, "-vgafreq % ", "-vgafreq % "},
    {ChoiceField::PixelDoubling, "-% ", "-% "},
    {ChoiceField::Sound, "-soundcard # ", "-% "},
    {CheckField::Cheat, "-cheat ", "-cheat "},
    {CheckField::Scanlines, "-noscanlines ", "-noscanlines "},
    {CheckField::Vesa, "-vesa ", "-vesa "},
    {CheckField::Ntsc, "-ntsc ", "-ntsc "},
};

bool AtDefault(const OptionSet& set, const FieldDescriptor& descriptor) {
  return IsChoice(descriptor) ? set.Text(ChoiceOf(descriptor)) == descriptor.entries.front()
                              : set.Check(CheckOf(descriptor)) == descriptor.defaultCheck;
}

// The options in their fixed order, one for each field that is not at its default.
std::vector<std::string> ExpectedOptions(Emulator emulator, const OptionSet& set) {
  std::vector<std::string> options;
  for (const ExpectedOption& expected : kExpectedOptions) {
    const FieldDescriptor& descriptor = Descriptor(expected.field);
    if (AtDefault(set, descriptor)) {
      continue;
    }
    std::string option;
    for (const char c : emulator == Emulator::Mame ? expected.mame : expected.mame32) {
      if (c == '%') {
        option += set.Text(ChoiceOf(descriptor));
      } else if (c == '#') {
        option += SoundcardDigit(set.Text(ChoiceOf(descriptor)));
      } else {
        option += c;
      }
    }
    options.push_back(option);
  }
  return options;
}

void ExpectCommandLine(const std::string& commandLine, const std::string& program,
                       const std::string& game, const std::vector<std::string>& options,
                       const std::string& launchOptions, FaultLog& faults) {
  const std::string head = program + " " + game;
  faults.Expect(commandLine.starts_with(head),
                "the command line does not begin with the program and the game");
  faults.Expect(launchOptions.empty() || launchOptions.ends_with(' '),
                "LaunchOptions does not end in a space");
  std::string joined;
  for (const std::string& option : options) {
    faults.Expect(option.ends_with(' '), "an option does not end in a space");
    joined += option;
  }
  faults.Expect(launchOptions == joined, "LaunchOptions is not the options of the non-defaults");
  faults.Expect(commandLine == (options.empty() ? head : head + " " + joined),
                "the command line is not the program, the game and the options");
}

}  // namespace

std::optional<std::string> LaunchCommandFault(std::string_view bytes) {
  FaultLog faults;
  ByteReader input(bytes);
  const std::uint8_t flags = input.Byte();
  const Emulator emulator = (flags & 1) != 0 ? Emulator::Mame32 : Emulator::Mame;
  const bool zipArchives = (flags & 2) == 0;
  const bool programMissing = (flags & 4) != 0;
  std::vector<std::string> names(input.Byte() % (kMaxNames + 1));
  for (std::string& name : names) {
    name = input.Text();
  }
  const std::uint8_t selection = input.Byte();

  RecordingPlatform platform(names, zipArchives, programMissing);
  Launcher launcher(platform);
  launcher.SetRomSourceBox(zipArchives ? RomSourceBox::RomZip : RomSourceBox::RomDir, true);
  std::vector<std::string> listed = launcher.Games().Names();
  std::sort(listed.begin(), listed.end());
  faults.Expect(listed == ExpectedGames(names, zipArchives),
                "the game list is not the folder's names");
  if (!launcher.Games().Empty()) {
    launcher.SelectGame(selection % launcher.Games().Size());
  }
  launcher.SelectEmulator(emulator);
  FillOptions(input, Emulator::Mame, launcher, faults);
  FillOptions(input, Emulator::Mame32, launcher, faults);

  launcher.StartSelectedRom();
  const std::string game = launcher.SelectedRomName();
  const std::string program = emulator == Emulator::Mame32 ? "MAME32" : "MAME";
  if (game.empty()) {
    faults.Expect(platform.starts.empty() && !launcher.ErrorWindowShown(),
                  "START without a game did something");
  } else if (programMissing) {
    faults.Expect(platform.starts.empty(), "a missing program was started");
    // For MAME the places where today's MAME was looked for follow on a line of their own.
    const std::string designText = "File eseguibile " + program + ".exe non trovato";
    const std::string& told = launcher.ErrorMessage();
    faults.Expect(
        launcher.ErrorWindowShown() &&
            (told == designText ||
             (emulator == Emulator::Mame && told.starts_with(designText + "\nNo MAME was found"))),
        "a missing program was not reported");
  } else {
    faults.Expect(platform.starts.size() == 1, "START did not start exactly once");
    if (platform.starts.size() == 1) {
      const auto& [started, commandLine] = platform.starts.front();
      faults.Expect(started == program + ".exe", "started " + started);
      ExpectCommandLine(commandLine, program, game,
                        ExpectedOptions(emulator, launcher.Options(emulator)),
                        launcher.LaunchOptions(), faults);
    }
  }
  return faults.First();
}

}  // namespace vardeno::fuzz
