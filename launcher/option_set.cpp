#include "option_set.h"

#include <utility>

namespace vardeno {

ChoiceField& OptionSet::Field(TextOption option) {
  return const_cast<ChoiceField&>(std::as_const(*this).Field(option));
}

const ChoiceField& OptionSet::Field(TextOption option) const {
  switch (option) {
    case TextOption::Resolution:
      return Resolution;
    case TextOption::VgaFreq:
      return VgaFreq;
    case TextOption::PixelDoubling:
      return PixelDoubling;
    case TextOption::Sound:
      break;
  }
  return Sound;
}

CheckValue OptionSet::Check(CheckOption option) const {
  switch (option) {
    case CheckOption::Cheat:
      return Cheat;
    case CheckOption::Scanlines:
      return Scanlines;
    case CheckOption::Vesa:
      return Vesa;
    case CheckOption::Ntsc:
      break;
  }
  return Ntsc;
}

bool OptionSet::SetCheck(CheckOption option, CheckValue value) {
  if (value < 0 || value > 2) {
    return false;
  }
  switch (option) {
    case CheckOption::Cheat:
      Cheat = value;
      break;
    case CheckOption::Scanlines:
      Scanlines = value;
      break;
    case CheckOption::Vesa:
      Vesa = value;
      break;
    case CheckOption::Ntsc:
      Ntsc = value;
      break;
  }
  return true;
}

void ResetToDefaults(OptionSet& set) {
  set = OptionSet{};
}

bool IsDefault(const ChoiceField& field) {
  return field.Text() == field.Entries().front();
}

int SoundIndex(const OptionSet& set) {
  int found = 0;
  const auto entries = set.Sound.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (set.Sound.Text() == entries[i]) {
      found = static_cast<int>(i);
    }
  }
  return found;
}

}  // namespace vardeno
