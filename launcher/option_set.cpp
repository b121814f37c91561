#include "option_set.h"

#include <utility>

namespace vardeno {

OptionSet::OptionSet() {
  for (const FieldDescriptor& descriptor : kOptionFields) {
    auto& value = values_[static_cast<std::size_t>(descriptor.field)];
    if (descriptor.kind == FieldKind::Choice) {
      value = std::string(descriptor.entries.front());
    } else {
      value = descriptor.defaultCheck;
    }
  }
}

const std::string& OptionSet::Text(OptionField field) const {
  return std::get<std::string>(values_[static_cast<std::size_t>(field)]);
}

void OptionSet::SetText(OptionField field, std::string text) {
  std::get<std::string>(values_[static_cast<std::size_t>(field)]) = std::move(text);
}

CheckValue OptionSet::Check(OptionField field) const {
  return std::get<CheckValue>(values_[static_cast<std::size_t>(field)]);
}

bool OptionSet::SetCheck(OptionField field, CheckValue value) {
  if (value < 0 || value > 2) {
    return false;
  }
  std::get<CheckValue>(values_[static_cast<std::size_t>(field)]) = value;
  return true;
}

void ResetToDefaults(OptionSet& set) {
  set = OptionSet{};
}

bool IsDefault(const OptionSet& set, OptionField field) {
  const FieldDescriptor& descriptor = Descriptor(field);
  if (descriptor.kind == FieldKind::Check) {
    return set.Check(field) == descriptor.defaultCheck;
  }
  return set.Text(field) == descriptor.entries.front();
}

int EntryIndex(const OptionSet& set, OptionField field) {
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
