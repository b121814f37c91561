#include "launcher/rom_check_cache.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vardeno {
namespace {

// As the platform writes the lines: each ended by CR LF.
std::string FileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

RomCheckRecord SampleRecord() {
  RomCheckRecord record;
  record.programIdentity = "/usr/games/mame\t123\\n 2026";
  record.sets["pacman"] = {
      "roms/pacman.zip 4096 1700000000",
      {RomSetVerdict::Bad,
       {"pacman      : pacman.6e (4096 bytes) - NOT FOUND", "a line\twith\r\nevery\\n byte \xff"}}};
  record.sets["galaga"] = {"roms/galaga.zip 8192 1700000001", {RomSetVerdict::Good, {}}};
  record.sets["pong"] = {"", {RomSetVerdict::BestAvailable, {}}};
  return record;
}

TEST(RomCheckCacheTest, ARecordComesBackWholeWhateverItsBytes) {
  const RomCheckRecord record = SampleRecord();
  EXPECT_EQ(ReadRomCheckCache(FileText(RomCheckCacheLines(record))), record);
  EXPECT_EQ(ReadRomCheckCache(FileText(RomCheckCacheLines(RomCheckRecord{}))), RomCheckRecord{});
}

struct DamageCase {
  const char* label;
  std::string text;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.label;
}

class DamagedRomCheckCacheTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRomCheckCacheTest, IsNeverTrusted) {
  EXPECT_EQ(ReadRomCheckCache(GetParam().text), std::nullopt);
}

std::vector<DamageCase> DamageCases() {
  const std::string whole = FileText(RomCheckCacheLines(SampleRecord()));
  std::string unknownVerdict = whole;
  unknownVerdict.replace(unknownVerdict.find("\tG"), 2, "\tX");
  std::string badEscape = whole;
  badEscape.replace(badEscape.find("pacman"), 6, "pac\\qan");
  return {
      {"Empty", ""},
      {"CutShortInALine", whole.substr(0, whole.size() / 2)},
      {"CutShortBeforeItsEnd", whole.substr(0, whole.rfind("end"))},
      {"AnotherProgramsFile", "[cache]\r\nkey=value\r\n"},
      {"AnOlderFormat", "vardeno rom check 0\r\nx\r\nend\r\n"},
      {"AnUnknownVerdict", unknownVerdict},
      {"ABrokenEscape", badEscape},
      {"BinaryBytes", std::string("\0\x01\xff\r\n", 5)},
  };
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedRomCheckCacheTest, testing::ValuesIn(DamageCases()),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                           return std::string(info.param.label);
                         });

TEST(RomCheckCacheTest, OnlyWhatChangedOrIsNewIsCheckedAgain) {
  const RomCheckRecord record = SampleRecord();
  const std::map<std::string, std::string> files = {
      {"pacman", "roms/pacman.zip 4096 1700000000"},
      {"galaga", "roms/galaga.zip 8192 1700009999"},
      {"dkong", "roms/dkong.zip 1 1"},
  };
  EXPECT_EQ(SetsToCheck(record, record.programIdentity, files),
            (std::vector<std::string>{"dkong", "galaga"}));
  EXPECT_EQ(SetsToCheck(record, "another mame", files),
            (std::vector<std::string>{"dkong", "galaga", "pacman"}));
}

}  // namespace
}  // namespace vardeno
