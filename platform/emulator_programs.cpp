#include "emulator_programs.h"

#include <algorithm>

#include "text/ascii_case.h"

namespace vardeno {
namespace {

std::string LowerCaseAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
  });
  return lower;
}

void AddOnce(std::vector<std::string>& spellings, std::string spelling) {
  if (std::find(spellings.begin(), spellings.end(), spelling) == spellings.end()) {
    spellings.push_back(std::move(spelling));
  }
}

}  // namespace

bool IsEmulatorProgramName(std::string_view name) {
  return std::any_of(
      kEmulatorPrograms.begin(), kEmulatorPrograms.end(),
      [name](std::string_view program) { return CompareUpperCaseForms(name, program) == 0; });
}

std::vector<std::string> UsualProgramSpellings() {
  constexpr std::string_view kEnding = ".exe";
  std::vector<std::string> spellings;
  for (const std::string_view program : kEmulatorPrograms) {
    AddOnce(spellings, std::string(program));
    AddOnce(spellings, UpperCaseAscii(program));
    AddOnce(spellings, LowerCaseAscii(program));
    if (program.ends_with(kEnding)) {
      AddOnce(spellings, UpperCaseAscii(program.substr(0, program.size() - kEnding.size())) +
                             std::string(kEnding));
    }
  }
  return spellings;
}

}  // namespace vardeno
