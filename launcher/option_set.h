#pragma once

#include <array>
#include <string>
#include <variant>

#include "option_fields.h"

namespace vardeno {

// The values of the fields of kOptionFields: a text for a choice field, which may be any text, and
// a check value for a check field.
class OptionSet {
 public:
  // Every field at its default.
  OptionSet();

  const std::string& Text(OptionField field) const;
  void SetText(OptionField field, std::string text);
  CheckValue Check(OptionField field) const;
  // Refuses (returns false, changes nothing) a value outside 0 to 2.
  bool SetCheck(OptionField field, CheckValue value);

 private:
  std::array<std::variant<std::string, CheckValue>, kOptionFieldCount> values_;
};

void ResetToDefaults(OptionSet& set);
// A choice field's text equals its first entry exactly; a check field holds its default value.
bool IsDefault(const OptionSet& set, OptionField field);
// The index of the last entry equal to the field's text, or 0 when none is.
int EntryIndex(const OptionSet& set, OptionField field);

}  // namespace vardeno
