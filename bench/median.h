#pragma once

#include <algorithm>
#include <vector>

namespace vardeno::bench {

// The middle of the rounds: one slow round, the machine busy elsewhere, does not move it.
template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace vardeno::bench
