#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/view_settings.h"

namespace vardeno::testing {
namespace {

TEST(ViewSettings, TypedSettingsComeBackFromTheLinesOfAnotherStore) {
  ViewSettings written;
  ViewSetting<bool> titles(written, "list.titles", false);
  ViewSetting<std::vector<int>> widths(written, "table.widths", {});
  ViewSetting<WindowPlace> place(written, "frame.place", {});
  titles.Set(true);
  widths.Set({1350, -15, 0});
  place.Set({.rect = {.left = -300, .top = 45, .width = 9000, .height = 6000}, .maximised = true});

  ViewSettings read;
  read.Read(written.Lines());
  EXPECT_TRUE(ViewSetting<bool>(read, "list.titles", false).Get());
  EXPECT_EQ(ViewSetting<std::vector<int>>(read, "table.widths", {}).Get(),
            (std::vector<int>{1350, -15, 0}));
  EXPECT_EQ(ViewSetting<WindowPlace>(read, "frame.place", {}).Get(), place.Get());
  EXPECT_FALSE(read.Changed());
}

struct DamagedCase {
  const char* name;
  const char* line;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedLine : public ::testing::TestWithParam<DamagedCase> {};

// A damaged file is never trusted: each setting it garbles keeps its value until set.
TEST_P(DamagedLine, LeavesEachSettingItsFallback) {
  ViewSettings store;
  store.Read({GetParam().line, "list.sort=2,1"});
  const WindowPlace fallback{.rect = {.left = 1, .top = 2, .width = 3, .height = 4}};
  EXPECT_TRUE(ViewSetting<bool>(store, "list.titles", true).Get());
  EXPECT_EQ(ViewSetting<std::vector<int>>(store, "table.widths", {7}).Get(), std::vector<int>{7});
  EXPECT_EQ(ViewSetting<WindowPlace>(store, "frame.place", fallback).Get(), fallback);
  EXPECT_EQ(ViewSetting<std::vector<int>>(store, "list.sort", {}).Get(), (std::vector<int>{2, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedLine,
    ::testing::Values(DamagedCase{"NoEqualsSign", "list.titles"}, DamagedCase{"NoKey", "=1"},
                      DamagedCase{"BoolNeitherOneNorZero", "list.titles=yes"},
                      DamagedCase{"NumberWithRubbish", "table.widths=12px"},
                      DamagedCase{"EmptyNumberInList", "table.widths=1,,2"},
                      DamagedCase{"NumberTooLarge", "table.widths=99999999999"},
                      DamagedCase{"PlaceTooShort", "frame.place=1,2,3,4"},
                      DamagedCase{"PlaceMaximisedNeitherOneNorZero", "frame.place=1,2,3,4,2"},
                      DamagedCase{"NotText", "frame.place=\x01\xFF"}),
    [](const auto& info) { return info.param.name; });

TEST(ViewSettings, OnlyANewValueCountsAsAChange) {
  ViewSettings store;
  store.Read({"list.titles=1"});
  ViewSetting<bool> titles(store, "list.titles", false);
  titles.Set(true);
  EXPECT_FALSE(store.Changed());
  titles.Set(false);
  EXPECT_TRUE(store.Changed());
  store.Saved();
  EXPECT_FALSE(store.Changed());
}

struct ScreenCase {
  const char* name;
  ScreenRect remembered;
  bool kept;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

class RememberedPlace : public ::testing::TestWithParam<ScreenCase> {};

// Two screens side by side, 1920 by 1080 pixels each, the second one higher up.
const std::vector<ScreenRect> kScreens = {
    {.left = 0, .top = 0, .width = 28800, .height = 16200},
    {.left = 28800, .top = -3000, .width = 28800, .height = 16200}};

TEST_P(RememberedPlace, IsKeptOnlyWhereItsTopCanBeTakenHoldOf) {
  const WindowPlace first{.rect = {.left = 1125, .top = 1335, .width = 7755, .height = 5325}};
  const WindowPlace remembered{.rect = GetParam().remembered, .maximised = true};
  EXPECT_EQ(KeptOnScreens(remembered, kScreens, first), GetParam().kept ? remembered : first);
}

INSTANTIATE_TEST_SUITE_P(
    Places, RememberedPlace,
    ::testing::Values(
        ScreenCase{
            "OnTheFirstScreen", {.left = 600, .top = 450, .width = 9000, .height = 6000}, true},
        ScreenCase{"OnTheSecondScreen",
                   {.left = 40000, .top = -2000, .width = 9000, .height = 6000},
                   true},
        ScreenCase{
            "AcrossBothScreens", {.left = 25000, .top = 100, .width = 9000, .height = 6000}, true},
        ScreenCase{"AboveTheFirstScreenWhereTheSecondIsHigher",
                   {.left = 600, .top = -2000, .width = 9000, .height = 6000},
                   false},
        ScreenCase{"OnAScreenThatIsGone",
                   {.left = 60000, .top = 450, .width = 9000, .height = 6000},
                   false},
        ScreenCase{"OnlyAFewPixelsOfItsTopOnScreen",
                   {.left = -8900, .top = 450, .width = 9000, .height = 6000},
                   false},
        ScreenCase{"NoSize", {.left = 600, .top = 450, .width = 0, .height = 6000}, false}),
    [](const auto& info) { return info.param.name; });

TEST(RememberedPlace, WithoutScreensIsTheFirstPlace) {
  const WindowPlace first{.rect = {.left = 1125, .top = 1335, .width = 7755, .height = 5325}};
  EXPECT_EQ(
      KeptOnScreens({.rect = {.left = 0, .top = 0, .width = 9000, .height = 6000}}, {}, first),
      first);
}

}  // namespace
}  // namespace vardeno::testing
