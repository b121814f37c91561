#include "launch_command.h"

namespace vardeno {
namespace {

char MameSoundcardDigit(const OptionSet& options) {
  const int index = SoundIndex(options);
  return static_cast<char>('0' + (index == 0 ? 0 : index - 1));
}

}  // namespace

std::string LaunchOptionsFor(int emulatorChoice, const OptionSet& options) {
  if (emulatorChoice != 0 && emulatorChoice != 1) {
    return {};
  }
  std::string result;
  if (!IsDefault(options.Resolution)) {
    result += "-" + options.Resolution.Text() + " ";
  }
  if (!IsDefault(options.VgaFreq)) {
    result += "-vgafreq " + options.VgaFreq.Text() + " ";
  }
  if (!IsDefault(options.PixelDoubling)) {
    result += "-" + options.PixelDoubling.Text() + " ";
  }
  if (!IsDefault(options.Sound)) {
    if (emulatorChoice == 0) {
      result += std::string("-soundcard ") + MameSoundcardDigit(options) + " ";
    } else {
      result += "-" + options.Sound.Text() + " ";
    }
  }
  if (options.Cheat != 0) {
    result += "-cheat ";
  }
  if (options.Scanlines != 1) {
    result += "-noscanlines ";
  }
  if (options.Vesa != 0) {
    result += "-vesa ";
  }
  if (options.Ntsc != 0) {
    result += "-ntsc ";
  }
  return result;
}

std::string ProgramName(int emulatorChoice) {
  return emulatorChoice == 1 ? "MAME32" : "MAME";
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
