#include <gtest/gtest.h>

#include <string>

#include "emulator_folder.h"
#include "platform/platform.h"

namespace vardeno {
namespace {

using testing::EmulatorFolder;

class ReadRegularFile : public ::testing::Test {
 protected:
  EmulatorFolder folder;
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
};

TEST_F(ReadRegularFile, ReadsAtMostTheLimit) {
  folder.AddFile("bmp/A.BMP", "abcdef");
  EXPECT_EQ(platform->ReadRegularFile("bmp\\A.BMP", 4), "abcd");
  EXPECT_EQ(platform->ReadRegularFile("bmp\\A.BMP", 6), "abcdef");
  EXPECT_EQ(platform->ReadRegularFile("bmp\\A.BMP", 1 << 20), "abcdef");
  EXPECT_EQ(platform->ReadRegularFile("bmp\\A.BMP", 0), "");
  folder.AddFile("empty");
  EXPECT_EQ(platform->ReadRegularFile("empty", 10), "");
}

TEST_F(ReadRegularFile, GivesNothingForWhatIsNoFile) {
  folder.AddFolder("bmp/FOLDER.BMP");
  EXPECT_EQ(platform->ReadRegularFile("bmp\\MISSING.BMP", 10), std::nullopt);
  EXPECT_EQ(platform->ReadRegularFile("bmp\\FOLDER.BMP", 10), std::nullopt);
  // A device on Windows, a missing file elsewhere.
  EXPECT_EQ(platform->ReadRegularFile("NUL", 10), std::nullopt);
}

// A settings file is read only as far as the limit: a row past it stays unread.
TEST_F(ReadRegularFile, LinesPastTheLimitAreNotRead) {
  folder.AddFile("file.txt", "a\r\n" + std::string(kReadLinesLimit, 'x') + "\r\nb\r\n");
  std::vector<std::string> lines;
  EXPECT_TRUE(platform->ReadLines("file.txt", [&](std::string_view line) {
    lines.emplace_back(line);
    return true;
  }));
  EXPECT_EQ(lines, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace vardeno
