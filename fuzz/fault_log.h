#pragma once

#include <optional>
#include <string>

namespace vardeno::fuzz {

// Keeps the first broken expectation of one input, for the check's caller to report.
class FaultLog {
 public:
  void Expect(bool holds, const std::string& what) {
    if (!holds && !first_) {
      first_ = what;
    }
  }
  const std::optional<std::string>& First() const { return first_; }

 private:
  std::optional<std::string> first_;
};

}  // namespace vardeno::fuzz
