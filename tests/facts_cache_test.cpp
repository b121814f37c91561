// The facts kept between starts: what is written comes back whole, and a file that is cut short,
// changed or not ours is never taken for facts.

#include "launcher/facts_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "emulator_folder.h"
#include "test_platform.h"

namespace vardeno {
namespace {

namespace fs = std::filesystem;

MachineFacts Machine(std::string title, std::string year, std::string maker, DriverStatus status) {
  MachineFacts facts;
  facts.known = true;
  facts.title = std::move(title);
  facts.year = std::move(year);
  facts.maker = std::move(maker);
  facts.status = status;
  return facts;
}

CachedFacts Sample() {
  CachedFacts cached;
  cached.key = FactsCacheKey("/usr/games/mame\n2049:1234:5:6.7", "0.251 (unknown)");
  MachineFacts pacman =
      Machine("Pac-Man (Midway)", "1980", "Namco (Midway license)", DriverStatus::Imperfect);
  pacman.cloneOf = pacman.romOf = "puckman";
  cached.facts.Set("pacman", pacman);
  MachineFacts neogeo = Machine("Neo-Geo MV-6F", "1990", "SNK", DriverStatus::Good);
  neogeo.isBios = true;
  cached.facts.Set("neogeo", neogeo);
  MachineFacts z80 = Machine("Zilog Z80", "", "", DriverStatus::Unknown);
  z80.isDevice = z80.isMechanical = true;
  z80.runnable = false;
  cached.facts.Set("z80", z80);
  cached.facts.Set("odd", Machine("Tab\there, line\nthere, back\\slash, \r, \\t", "19??",
                                  "\xE2\x80\x9C"
                                  "Maker"
                                  "\xE2\x80\x9D",
                                  DriverStatus::Preliminary));
  cached.facts.Set("not a machine \xC9", MachineFacts{});
  return cached;
}

std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

TEST(FactsCache, EveryFactComesBackAsItWasWritten) {
  const CachedFacts cached = Sample();
  const std::optional<CachedFacts> read =
      ParseFactsCache(CrLfText(FactsCacheLines(cached.key, cached.facts)));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, cached);
}

TEST(FactsCache, AGameNamedLikeTheEndLineIsKept) {
  CachedFacts cached{.key = "k", .facts = {}};
  cached.facts.Set("end man", MachineFacts{});
  cached.facts.Set("end 1 0", Machine("End", "1990", "M", DriverStatus::Good));
  EXPECT_EQ(ParseFactsCache(CrLfText(FactsCacheLines(cached.key, cached.facts))), cached);
}

TEST(FactsCache, AnEmptyTableComesBackEmpty) {
  const CachedFacts cached{.key = "k", .facts = {}};
  EXPECT_EQ(ParseFactsCache(CrLfText(FactsCacheLines(cached.key, cached.facts))), cached);
}

struct DamageCase {
  const char* name;
  std::string (*damage)(const std::string& text);
};

void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedFactsCache : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFactsCache, IsNeverTakenForFacts) {
  const std::string text =
      GetParam().damage(CrLfText(FactsCacheLines(Sample().key, Sample().facts)));
  EXPECT_FALSE(ParseFactsCache(text));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFactsCache,
    ::testing::Values(
        DamageCase{"Empty", [](const std::string&) { return std::string{}; }},
        DamageCase{"CutInsideAGame",
                   [](const std::string& t) { return t.substr(0, t.find("Namco") + 2); }},
        DamageCase{"CutBeforeTheEnd",
                   [](const std::string& t) { return t.substr(0, t.find("end ")); }},
        DamageCase{"LastLineEndMissing",
                   [](const std::string& t) { return t.substr(0, t.size() - 2); }},
        DamageCase{"AByteChanged",
                   [](const std::string& t) { return Replaced(t, "Namco", "Namca"); }},
        DamageCase{"AGameLineDropped",
                   [](const std::string& t) {
                     std::string text = t;
                     const auto start = text.find("z80\t");
                     return text.erase(start, text.find('\n', start) + 1 - start);
                   }},
        DamageCase{
            "AnotherHeading",
            [](const std::string& t) { return Replaced(t, "machine facts 1", "machine facts 2"); }},
        DamageCase{"LineFeedsOnly",
                   [](const std::string& t) {
                     std::string text = t;
                     std::erase(text, '\r');
                     return text;
                   }},
        DamageCase{"SomethingAfterTheEnd",
                   [](const std::string& t) { return t + "pacman\t?\t\t\t\t\t\r\n"; }},
        DamageCase{
            "SettingsFileInstead",
            [](const std::string&) { return std::string("[vardeno]\r\nEmulator=MAME\r\n"); }},
        DamageCase{"ZerosInPlace",
                   [](const std::string& t) { return std::string(t.size(), '\0'); }}),
    [](const auto& info) { return std::string(info.param.name); });

class FactsCacheFile : public ::testing::Test {
 protected:
  // Windows' save makes no folder, and the cache folder is made by the first START's output.
  void SetUp() override { fs::create_directories(folder.LauncherCacheFolder()); }
  std::string CacheFolder() const { return (folder.LauncherCacheFolder() / "").string(); }

  testing::EmulatorFolder folder;
  testing::TestPlatform platform;
};

TEST_F(FactsCacheFile, IsWrittenToTheCacheFolderAndReadBack) {
  ASSERT_TRUE(WriteFactsCache(platform, CacheFolder(), Sample().key, Sample().facts).ok);
  EXPECT_TRUE(fs::exists(folder.LauncherCacheFolder() / kFactsCacheFileName));
  EXPECT_EQ(ReadFactsCache(platform, CacheFolder()), Sample());
}

TEST_F(FactsCacheFile, MissingOrAFolderInItsPlaceGivesNoFacts) {
  EXPECT_FALSE(ReadFactsCache(platform, CacheFolder()));
  fs::create_directories(folder.LauncherCacheFolder() / kFactsCacheFileName);
  EXPECT_FALSE(ReadFactsCache(platform, CacheFolder()));
  EXPECT_FALSE(WriteFactsCache(platform, CacheFolder(), Sample().key, Sample().facts).ok);
}

TEST_F(FactsCacheFile, NoCacheFolderNamedKeepsNothing) {
  EXPECT_FALSE(WriteFactsCache(platform, "", Sample().key, Sample().facts).ok);
  EXPECT_FALSE(ReadFactsCache(platform, ""));
}

}  // namespace
}  // namespace vardeno
