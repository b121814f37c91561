#include "launcher/favourites.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vardeno {
namespace {

using Lines = std::vector<std::string>;

struct ReadCase {
  const char* label;
  std::optional<std::string> text;
  Lines lines;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.label;
}

class FavouritesFileTest : public testing::TestWithParam<ReadCase> {};

TEST_P(FavouritesFileTest, ReadsEveryNamedLineAsItStands) {
  const Favourites favourites(GetParam().text);
  EXPECT_EQ(favourites.Lines(), GetParam().lines);
  EXPECT_TRUE(favourites.MayBeWritten());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FavouritesFileTest,
    testing::Values(
        ReadCase{"NoFileYet", std::nullopt, {}}, ReadCase{"Empty", "", {}},
        ReadCase{"LineFeeds", "pacman\ngalaga\n", {"pacman", "galaga"}},
        ReadCase{"CrLfFromWindows", "PACMAN\r\nGALAGA\r\n", {"PACMAN", "GALAGA"}},
        ReadCase{"NoLastLineEndAndBlankLines", "\n\npacman\r\n\r\ndkong", {"pacman", "dkong"}},
        ReadCase{"BinaryBytesKept",
                 std::string("pac\0man\n\xff\xfe\n", 11),
                 {std::string("pac\0man", 7), "\xff\xfe"}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.label); });

TEST(FavouritesTest, NamesCompareInAnyCaseAsTheGameListDoes) {
  Favourites favourites(std::string("Pacman\n"));
  EXPECT_TRUE(favourites.Contains("PACMAN"));
  EXPECT_TRUE(favourites.Contains("pacman"));
  EXPECT_FALSE(favourites.Contains("pacma"));
  EXPECT_FALSE(favourites.Toggle("PACMAN"));
  EXPECT_FALSE(favourites.Contains("pacman"));
  EXPECT_TRUE(favourites.Toggle("dkong"));
  EXPECT_TRUE(favourites.Contains("DKONG"));
}

TEST(FavouritesTest, UnmarkingKeepsEveryOtherLineInItsPlaceAndMarkingAddsAtTheEnd) {
  Favourites favourites(std::string("zzz not a game\npacman\nPACMAN\ngalaga\n"));
  favourites.Toggle("Pacman");
  favourites.Toggle("dkong");
  EXPECT_EQ(favourites.Lines(), (Lines{"zzz not a game", "galaga", "dkong"}));
  EXPECT_EQ(favourites.Count(), 3u);
}

TEST(FavouritesTest, RegressionAFileTooLongToReadWholeIsNeverRewritten) {
  std::string text = "pacman\n";
  text.resize(kFavouritesByteLimit + 1, 'x');
  Favourites favourites(text);
  EXPECT_FALSE(favourites.MayBeWritten());
  EXPECT_TRUE(favourites.Contains("pacman"));
}

TEST(FavouritesTest, AnEmptyNameIsNeverMarked) {
  Favourites favourites;
  EXPECT_FALSE(favourites.Toggle(""));
  EXPECT_TRUE(favourites.Lines().empty());
}

}  // namespace
}  // namespace vardeno
