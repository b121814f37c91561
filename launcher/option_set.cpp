#include "option_set.h"

#include <utility>

namespace vardeno {

OptionSet::OptionSet() {
  for (const FieldDescriptor& descriptor : kOptionFields) {
    if (const auto* choice = std::get_if<ChoiceField>(&descriptor.field)) {
      SetText(*choice, std::string(descriptor.entries.front()));
    } else {
      SetCheck(std::get<CheckField>(descriptor.field), descriptor.defaultCheck);
    }
  }
}

const std::string& OptionSet::Text(ChoiceField field) const {
  return texts_[static_cast<std::size_t>(field)];
}

void OptionSet::SetText(ChoiceField field, std::string text) {
  texts_[static_cast<std::size_t>(field)] = std::move(text);
}

CheckValue OptionSet::Check(CheckField field) const {
  return checks_[static_cast<std::size_t>(field)];
}

bool OptionSet::SetCheck(CheckField field, CheckValue value) {
  if (value < 0 || value > 2) {
    return false;
  }
  checks_[static_cast<std::size_t>(field)] = value;
  return true;
}

void ResetToDefaults(OptionSet& set) {
  set = OptionSet{};
}

bool IsDefault(const OptionSet& set, OptionField field) {
  const FieldDescriptor& descriptor = Descriptor(field);
  if (const auto* choice = std::get_if<ChoiceField>(&field)) {
    return set.Text(*choice) == descriptor.entries.front();
  }
  return set.Check(std::get<CheckField>(field)) == descriptor.defaultCheck;
}

int EntryIndex(const OptionSet& set, ChoiceField field) {
  int found = 0;
  const auto entries = Descriptor(field).entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (set.Text(field) == entries[i]) {
      found = static_cast<int>(i);
    }
  }
  return found;
}

}  // namespace vardeno
