// What the decoding of screenshots says on standard error: nothing for a decode that a newer
// selection stopped, one line for a picture that cannot be shown, however often it is selected.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <ostream>
#include <stop_token>
#include <string>

#include "emulator_folder.h"
#include "gui/picture_loader.h"
#include "test_platform.h"

namespace vardeno::testing {
namespace {

// A picture's file in the format that its name's ending asks for.
std::string PictureFile(const char* format) {
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(picture.save(&buffer, format));
  return bytes.toStdString();
}

class QuietPictures : public ::testing::Test {
 protected:
  // Standard error while the picture in "bmp" is loaded `times` times.
  std::string ToldWhileLoading(const std::string& file, const std::string& bytes,
                               const std::stop_token& stop = {}, int times = 1) {
    folder.AddFile("bmp/" + file, bytes);
    ::testing::internal::CaptureStderr();
    for (int time = 0; time < times; ++time) {
      loaded = LoadPicture(platform, "bmp\\" + file, stop);
    }
    return ::testing::internal::GetCapturedStderr();
  }

  EmulatorFolder folder;
  TestPlatform platform;
  QImage loaded;
};

struct FormatCase {
  const char* name;
  const char* file;
  const char* format;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name;
}

class AStoppedDecode : public QuietPictures, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(AStoppedDecode, SaysNothing) {
  std::stop_source newerSelection;
  newerSelection.request_stop();

  const std::string told =
      ToldWhileLoading(GetParam().file, PictureFile(GetParam().format), newerSelection.get_token());

  EXPECT_EQ(told, "");
  EXPECT_TRUE(loaded.isNull());
}

INSTANTIATE_TEST_SUITE_P(Formats, AStoppedDecode,
                         ::testing::Values(FormatCase{"Png", "PACMAN.PNG", "PNG"},
                                           FormatCase{"Bmp", "PACMAN.BMP", "BMP"}),
                         [](const auto& info) { return info.param.name; });

struct BrokenCase {
  const char* name;
  const char* file;
  std::string (*bytes)();
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

std::string PngCutShort() {
  std::string bytes = PictureFile("PNG");
  bytes.resize(bytes.size() * 2 / 3);
  return bytes;
}

std::string PngDamaged() {
  std::string bytes = PictureFile("PNG");
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
  return bytes;
}

// The last chunk, IEND, is 12 bytes.
std::string PngWithoutItsEnd() {
  const std::string bytes = PictureFile("PNG");
  return bytes.substr(0, bytes.size() - 12);
}

std::string Text() {
  return "just some text";
}

class ABrokenPicture : public QuietPictures, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ABrokenPicture, IsToldOnceInOneLine) {
  const BrokenCase& c = GetParam();

  const std::string told = ToldWhileLoading(c.file, c.bytes(), {}, 3);

  EXPECT_EQ(told, std::string("vardeno: the picture bmp\\") + c.file + " cannot be shown\n");
  EXPECT_TRUE(loaded.isNull());
}

INSTANTIATE_TEST_SUITE_P(Pictures, ABrokenPicture,
                         ::testing::Values(BrokenCase{"PngCutShort", "CUT.PNG", PngCutShort},
                                           BrokenCase{"PngDamaged", "DAMAGED.PNG", PngDamaged},
                                           BrokenCase{"PngWithoutItsEnd", "NOEND.PNG",
                                                      PngWithoutItsEnd},
                                           BrokenCase{"NotAPng", "TEXT.PNG", Text},
                                           BrokenCase{"NotABmp", "TEXT.BMP", Text},
                                           BrokenCase{"NotAGif", "TEXT.GIF", Text}),
                         [](const auto& info) { return info.param.name; });

TEST_F(QuietPictures, AWholePngLoadsAndSaysNothing) {
  const std::string told = ToldWhileLoading("PACMAN.PNG", PictureFile("PNG"));

  EXPECT_EQ(told, "");
  EXPECT_EQ(loaded.size(), QSize(64, 48));
}

TEST_F(QuietPictures, AMissingPictureSaysNothing) {
  ::testing::internal::CaptureStderr();
  loaded = LoadPicture(platform, "bmp\\MISSING.PNG");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace vardeno::testing
