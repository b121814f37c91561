#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vardeno {

// An editable text with a fixed list of entries; the first entry is the default.
class ChoiceField {
 public:
  explicit ChoiceField(std::span<const std::string_view> entries)
      : entries_(entries), text_(entries.front()) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  std::span<const std::string_view> Entries() const { return entries_; }

 private:
  std::span<const std::string_view> entries_;
  std::string text_;
};

inline constexpr std::array<std::string_view, 7> kResolutionEntries = {
    "Best", "320x240", "400x300", "512x384", "640x480", "800x600", "1024x768"};
inline constexpr std::array<std::string_view, 4> kVgaFreqEntries = {"0", "1", "2", "3"};
inline constexpr std::array<std::string_view, 3> kPixelDoublingEntries = {"Auto", "double ",
                                                                          "No double "};
inline constexpr std::array<std::string_view, 9> kSoundEntries = {
    "Asked",          "Nosound ",   "Sound blaster ",       "Sound Blaster AWE32", "Pro Audio SP",
    "Ultrasound Max", "Ultrasound", "Windows sound system", "Ensoniq Soundscape"};

enum class TextOption { Resolution, VgaFreq, PixelDoubling, Sound };
enum class CheckOption { Cheat, Scanlines, Vesa, Ntsc };

// 0 = not ticked, 1 = ticked, 2 = greyed.
using CheckValue = int;

struct OptionSet {
  ChoiceField Resolution{kResolutionEntries};
  ChoiceField VgaFreq{kVgaFreqEntries};
  ChoiceField PixelDoubling{kPixelDoublingEntries};
  ChoiceField Sound{kSoundEntries};
  CheckValue Cheat = 0;
  CheckValue Scanlines = 1;
  CheckValue Vesa = 0;
  CheckValue Ntsc = 0;

  ChoiceField& Field(TextOption option);
  const ChoiceField& Field(TextOption option) const;
  CheckValue Check(CheckOption option) const;
  // Refuses (returns false, changes nothing) a value outside 0 to 2.
  bool SetCheck(CheckOption option, CheckValue value);
};

void ResetToDefaults(OptionSet& set);
bool IsDefault(const ChoiceField& field);
// The index of the last Sound entry equal to the text, or 0 when none is.
int SoundIndex(const OptionSet& set);

}  // namespace vardeno
