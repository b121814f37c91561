#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vardeno {

// What the launcher remembers of how its windows are shown, beside the folder used last: one
// "key=value" line per setting, kept apart from the settings file. Each setting is declared once,
// typed, beside the code that uses it (ViewSetting); the store only keeps texts.
class ViewSettings {
 public:
  // Replaces what is kept by the lines of a file; lines that are not "key=value" are dropped.
  void Read(const std::vector<std::string>& lines);
  std::vector<std::string> Lines() const;

  std::optional<std::string_view> Value(std::string_view key) const;
  void SetValue(std::string_view key, std::string value);

  // Whether a value differs from what was read, so that an unchanged file is not written again.
  bool Changed() const { return changed_; }
  void Saved() { changed_ = false; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  bool changed_ = false;
};

// A place on the screen in twips: left, top, width, height.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const ScreenRect&) const = default;
};

// Where a window was, and whether it was maximised (then `rect` is its place before).
struct WindowPlace {
  ScreenRect rect;
  bool maximised = false;

  bool operator==(const WindowPlace&) const = default;
};

// The remembered place while enough of its top edge lies on one of the screens to take hold of
// the window by it; otherwise the window's first place, so that no window opens out of reach.
WindowPlace KeptOnScreens(const WindowPlace& remembered, const std::vector<ScreenRect>& screens,
                          const WindowPlace& first);

// How a type is written as a setting's text and read back; nothing for a text that is damaged.
template <typename T>
struct SettingText;

template <>
struct SettingText<bool> {
  static std::string Format(bool value) { return value ? "1" : "0"; }
  static std::optional<bool> Parse(std::string_view text);
};

template <>
struct SettingText<std::vector<int>> {
  static std::string Format(const std::vector<int>& values);
  static std::optional<std::vector<int>> Parse(std::string_view text);
};

template <>
struct SettingText<WindowPlace> {
  static std::string Format(const WindowPlace& place);
  static std::optional<WindowPlace> Parse(std::string_view text);
};

// One remembered setting: its key, its type and the value it has until it is set.
template <typename T>
class ViewSetting {
 public:
  ViewSetting(ViewSettings& store, std::string key, T fallback)
      : store_(store), key_(std::move(key)), fallback_(std::move(fallback)) {}

  T Get() const {
    if (const auto text = store_.Value(key_)) {
      if (std::optional<T> value = SettingText<T>::Parse(*text)) {
        return *std::move(value);
      }
    }
    return fallback_;
  }
  void Set(const T& value) { store_.SetValue(key_, SettingText<T>::Format(value)); }

 private:
  ViewSettings& store_;
  std::string key_;
  T fallback_;
};

// The file's name in the launcher's settings folder.
inline constexpr std::string_view kViewSettingsFileName = "view-settings";

}  // namespace vardeno
