#pragma once

#include <array>
#include <string>

#include "option_fields.h"

namespace vardeno {

// The values of the fields of kOptionFields: a text for a choice field, which may be any text, and
// a check value for a check field.
class OptionSet {
 public:
  // Every field at its default.
  OptionSet();

  const std::string& Text(ChoiceField field) const;
  void SetText(ChoiceField field, std::string text);
  CheckValue Check(CheckField field) const;
  // Refuses (returns false, changes nothing) a value outside 0 to 2.
  bool SetCheck(CheckField field, CheckValue value);

 private:
  std::array<std::string, kChoiceFieldCount> texts_;
  std::array<CheckValue, kOptionFieldCount - kChoiceFieldCount> checks_{};
};

void ResetToDefaults(OptionSet& set);
// A choice field's text equals its first entry exactly; a check field holds its default value.
bool IsDefault(const OptionSet& set, OptionField field);
// The index of the last entry equal to the field's text, or 0 when none is.
int EntryIndex(const OptionSet& set, ChoiceField field);

}  // namespace vardeno
