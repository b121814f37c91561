#include "view_settings.h"

#include <algorithm>
#include <charconv>

namespace vardeno {
namespace {

// Of the window's top edge, this strip must lie on a screen, this wide at least, to be taken
// hold of: a title bar's height, and room for a pointer to grab beside its buttons.
constexpr int kGrabStripHeight = 375;
constexpr int kGrabStripWidth = 1500;

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

bool Overlaps(const ScreenRect& strip, const ScreenRect& screen) {
  const long long left = std::max(strip.left, screen.left);
  const long long right = std::min<long long>(static_cast<long long>(strip.left) + strip.width,
                                              static_cast<long long>(screen.left) + screen.width);
  const long long top = std::max(strip.top, screen.top);
  const long long bottom = std::min<long long>(static_cast<long long>(strip.top) + strip.height,
                                               static_cast<long long>(screen.top) + screen.height);
  return right - left >= std::min(kGrabStripWidth, strip.width) && bottom > top;
}

}  // namespace

void ViewSettings::Read(const std::vector<std::string>& lines) {
  values_.clear();
  for (const std::string& line : lines) {
    const auto equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
      continue;
    }
    values_.insert_or_assign(line.substr(0, equals), line.substr(equals + 1));
  }
  changed_ = false;
}

std::vector<std::string> ViewSettings::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    std::string& line = lines.emplace_back(key);
    line += '=';
    line += value;
  }
  return lines;
}

std::optional<std::string_view> ViewSettings::Value(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    return std::nullopt;
  }
  return found->second;
}

void ViewSettings::SetValue(std::string_view key, std::string value) {
  const auto found = values_.find(key);
  if (found != values_.end() && found->second == value) {
    return;
  }
  values_.insert_or_assign(std::string(key), std::move(value));
  changed_ = true;
}

WindowPlace KeptOnScreens(const WindowPlace& remembered, const std::vector<ScreenRect>& screens,
                          const WindowPlace& first) {
  const ScreenRect& rect = remembered.rect;
  if (rect.width <= 0 || rect.height <= 0) {
    return first;
  }
  const ScreenRect strip{.left = rect.left,
                         .top = rect.top,
                         .width = rect.width,
                         .height = std::min(kGrabStripHeight, rect.height)};
  const bool reachable = std::any_of(screens.begin(), screens.end(), [&](const ScreenRect& screen) {
    return Overlaps(strip, screen);
  });
  return reachable ? remembered : first;
}

std::optional<bool> SettingText<bool>::Parse(std::string_view text) {
  if (text == "1") {
    return true;
  }
  if (text == "0") {
    return false;
  }
  return std::nullopt;
}

std::string SettingText<std::vector<int>>::Format(const std::vector<int>& values) {
  std::string text;
  for (const int value : values) {
    if (!text.empty()) {
      text += ',';
    }
    text += std::to_string(value);
  }
  return text;
}

std::optional<std::vector<int>> SettingText<std::vector<int>>::Parse(std::string_view text) {
  std::vector<int> values;
  if (text.empty()) {
    return values;
  }
  for (;;) {
    const auto comma = text.find(',');
    const std::optional<int> value = ParseInt(text.substr(0, comma));
    if (!value) {
      return std::nullopt;
    }
    values.push_back(*value);
    if (comma == std::string_view::npos) {
      return values;
    }
    text.remove_prefix(comma + 1);
  }
}

std::string SettingText<WindowPlace>::Format(const WindowPlace& place) {
  const ScreenRect& rect = place.rect;
  return SettingText<std::vector<int>>::Format(
      {rect.left, rect.top, rect.width, rect.height, place.maximised ? 1 : 0});
}

std::optional<WindowPlace> SettingText<WindowPlace>::Parse(std::string_view text) {
  const std::optional<std::vector<int>> values = SettingText<std::vector<int>>::Parse(text);
  if (!values || values->size() != 5 || ((*values)[4] != 0 && (*values)[4] != 1)) {
    return std::nullopt;
  }
  const std::vector<int>& v = *values;
  return WindowPlace{.rect = {.left = v[0], .top = v[1], .width = v[2], .height = v[3]},
                     .maximised = v[4] == 1};
}

}  // namespace vardeno
