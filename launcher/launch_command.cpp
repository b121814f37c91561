#include "launch_command.h"

namespace vardeno {
namespace {

char EntryDigit(const OptionSet& options, OptionField field) {
  const int index = EntryIndex(options, field);
  return static_cast<char>('0' + (index == 0 ? 0 : index - 1));
}

}  // namespace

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
        result += options.Text(descriptor.field) + " ";
        break;
      case LaunchForm::EntryDigit:
        result += EntryDigit(options, descriptor.field);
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

}  // namespace vardeno
