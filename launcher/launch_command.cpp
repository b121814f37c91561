#include "launch_command.h"

#include "platform/emulator_programs.h"

#include <algorithm>

namespace vardeno {
namespace {

char EntryDigit(const OptionSet& options, ChoiceField field) {
  const int index = EntryIndex(options, field);
  return static_cast<char>('0' + (index == 0 ? 0 : index - 1));
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Applies(const FieldDescriptor& descriptor, const OptionSet& options) {
  const TodaysRule& rule = descriptor.todays;
  switch (rule.form) {
    case TodaysForm::None:
      return false;
    case TodaysForm::Resolution:
      return IsResolutionText(options.Text(ChoiceOf(descriptor)));
    case TodaysForm::ForEntry:
      return options.Text(ChoiceOf(descriptor)) == rule.entry;
    case TodaysForm::WhenTicked:
      return options.Check(CheckOf(descriptor)) == 1;
  }
  return false;
}

}  // namespace

bool IsResolutionText(std::string_view text) {
  const auto at = text.find('@');
  if (at != std::string_view::npos && !AllDigits(text.substr(at + 1))) {
    return false;
  }
  const std::string_view size = text.substr(0, at);
  const auto x = size.find('x');
  return x != std::string_view::npos && AllDigits(size.substr(0, x)) &&
         AllDigits(size.substr(x + 1));
}

std::vector<std::string> TodaysMameOptions(const OptionSet& options) {
  std::vector<std::string> arguments;
  for (const FieldDescriptor& descriptor : kOptionFields) {
    const TodaysRule& rule = descriptor.todays;
    if (!Applies(descriptor, options)) {
      continue;
    }
    for (const std::string_view argument : rule.arguments) {
      if (!argument.empty()) {
        arguments.emplace_back(argument);
      }
    }
    if (rule.form == TodaysForm::Resolution) {
      arguments.push_back(options.Text(ChoiceOf(descriptor)));
    }
  }
  return arguments;
}

std::vector<std::string> TodaysMameCommand(const std::string& programName, const std::string& game,
                                           const OptionSet& options,
                                           const TodaysMameFolders& folders) {
  std::vector<std::string> command = {programName, game};
  for (std::string& option : TodaysMameOptions(options)) {
    command.push_back(std::move(option));
  }
  command.insert(command.end(),
                 {"-rompath", folders.romPath, "-snapshot_directory", folders.snapshotFolder});
  return command;
}

std::string LaunchOptionsFor(Emulator emulatorChoice, const OptionSet& options) {
  std::string result;
  for (const FieldDescriptor& descriptor : kOptionFields) {
    if (IsDefault(options, descriptor.field)) {
      continue;
    }
    const LaunchRule& rule = descriptor.launch[static_cast<std::size_t>(emulatorChoice)];
    result += rule.prefix;
    switch (rule.form) {
      case LaunchForm::Text:
        result += options.Text(ChoiceOf(descriptor)) + " ";
        break;
      case LaunchForm::EntryDigit:
        result += EntryDigit(options, ChoiceOf(descriptor));
        result += ' ';
        break;
      case LaunchForm::Flag:
        break;
    }
  }
  return result;
}

std::string ProgramName(Emulator emulatorChoice) {
  return emulatorChoice == Emulator::Mame32 ? "MAME32" : "MAME";
}

std::string CommandLine(const std::string& program, const std::string& game,
                        const std::string& launchOptions) {
  std::string line = program + " " + game;
  if (!launchOptions.empty()) {
    line += " " + launchOptions;
  }
  return line;
}

std::string MissingProgramMessage(const std::string& program) {
  return "File eseguibile " + program + ".exe non trovato";
}

std::string MissingMameMessage(const std::string& folder, const MameProgramSearch& search) {
  std::string text = MissingProgramMessage(ProgramName(Emulator::Mame)) +
                     "\nNo MAME was found: " + std::string(kMameProgram) + " and " + search.name +
                     " were looked for in the emulator folder " + folder + " (in any case)";
  const std::vector<std::string>& places = search.placesAfterFolder;
  for (std::size_t i = 0; i < places.size(); ++i) {
    text += i == 0 ? ", then " + search.name + " " : (i + 1 == places.size() ? " and " : ", ");
    text += places[i] == "PATH" ? "on PATH" : "in " + places[i];
  }
  return text + ".";
}

}  // namespace vardeno
