#include "machine_facts.h"

#include <algorithm>
#include <utility>

namespace vardeno {
namespace {

char LowerCaseAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string YearAndMaker(const MachineFacts& facts) {
  if (facts.year.empty() || facts.maker.empty()) {
    return facts.year + facts.maker;
  }
  return facts.year + ", " + facts.maker;
}

std::string StatusLine(const MachineFacts& facts) {
  if (facts.isBios) {
    return "BIOS";
  }
  if (facts.isDevice) {
    return "Device";
  }
  const std::string_view word = DriverStatusWord(facts.status);
  std::string line = word.empty() ? std::string{} : "Status: " + std::string(word);
  if (facts.isMechanical) {
    line += line.empty() ? "Mechanical" : ", mechanical";
  }
  if (!facts.runnable) {
    line += line.empty() ? "Not runnable" : ", not runnable";
  }
  return line;
}

std::string ParentLine(const MachineFacts& facts) {
  if (!facts.cloneOf.empty()) {
    return "Clone of " + facts.cloneOf;
  }
  return facts.romOf.empty() ? std::string{} : "ROMs of " + facts.romOf;
}

void AddLine(std::string& text, const std::string& line) {
  if (line.empty()) {
    return;
  }
  if (!text.empty()) {
    text += '\n';
  }
  text += line;
}

}  // namespace

std::string FactsKey(std::string_view game) {
  std::string key(game);
  std::transform(key.begin(), key.end(), key.begin(), LowerCaseAscii);
  return key;
}

void MachineFactsTable::Set(std::string_view game, MachineFacts facts) {
  facts_.insert_or_assign(FactsKey(game), std::move(facts));
}

const MachineFacts* MachineFactsTable::Find(std::string_view game) const {
  const auto found = facts_.find(FactsKey(game));
  return found == facts_.end() ? nullptr : &found->second;
}

std::string_view DriverStatusWord(DriverStatus status) {
  switch (status) {
    case DriverStatus::Good:
      return "good";
    case DriverStatus::Imperfect:
      return "imperfect";
    case DriverStatus::Preliminary:
      return "preliminary";
    case DriverStatus::Unknown:
      break;
  }
  return {};
}

std::string FactsTooltipText(const MachineFacts* facts) {
  if (facts == nullptr) {
    return {};
  }
  if (!facts->known) {
    return "Not a machine of this MAME";
  }
  std::string text = facts->title;
  AddLine(text, YearAndMaker(*facts));
  AddLine(text, ParentLine(*facts));
  AddLine(text, StatusLine(*facts));
  return text;
}

}  // namespace vardeno
