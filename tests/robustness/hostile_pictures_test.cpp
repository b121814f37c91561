// Screenshots that lie about their size, end early or are no pictures at all: each gives a null
// image, so the preview keeps the picture it had, without a crash, a hang or a huge allocation,
// also when QT_IMAGEIO_MAXALLOC tries to lift Qt's own limit.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "emulator_folder.h"
#include "windows/picture_loader.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

constexpr long kMemoryBoundKilobytes = 256 * 1024;

class Bytes {
 public:
  Bytes& U8(std::uint8_t value) {
    text_ += static_cast<char>(value);
    return *this;
  }
  Bytes& U16(std::uint16_t value) { return U8(value & 0xff).U8(value >> 8); }
  Bytes& U32(std::uint32_t value) { return U16(value & 0xffff).U16(value >> 16); }
  Bytes& Text(const std::string& text) {
    text_ += text;
    return *this;
  }
  Bytes& Repeat(std::uint8_t value, std::size_t count) {
    text_.append(count, static_cast<char>(value));
    return *this;
  }
  const std::string& Get() const { return text_; }

 private:
  std::string text_;
};

enum BmpCompression : std::uint32_t { kRgb = 0, kRle8 = 1, kBitFields = 3 };

// A file header and a BITMAPINFOHEADER; `extra` is what lies between them and the pixels
// (palette or bit masks).
Bytes BmpHeader(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel,
                BmpCompression compression, std::uint32_t extra, std::uint32_t pixelBytes) {
  constexpr std::uint32_t kHeaders = 14 + 40;
  Bytes bytes;
  bytes.Text("BM").U32(kHeaders + extra + pixelBytes).U32(0).U32(kHeaders + extra);
  bytes.U32(40).U32(static_cast<std::uint32_t>(width)).U32(static_cast<std::uint32_t>(height));
  bytes.U16(1).U16(bitsPerPixel).U32(compression).U32(pixelBytes);
  bytes.U32(2835).U32(2835).U32(0).U32(0);
  return bytes;
}

std::string SoundBmp() {
  return BmpHeader(4, 4, 24, kRgb, 0, 48).Repeat(0x80, 48).Get();
}

std::string HugeBmp() {
  return BmpHeader(60000, 60000, 24, kRgb, 0, 0).Get();
}

std::string TruncatedBmp() {
  constexpr std::uint32_t kPixels = 64 * 64 * 3;
  return BmpHeader(64, 64, 24, kRgb, 0, kPixels).Repeat(0x40, kPixels / 2).Get();
}

std::string ZeroMaskBmp() {
  return BmpHeader(4, 4, 32, kBitFields, 12, 64).U32(0).U32(0).U32(0).Repeat(0xff, 64).Get();
}

// Wider than the loader takes, yet only a few bytes: the run-length data ends at once. Qt would
// decode it if QT_IMAGEIO_MAXALLOC had its way.
std::string LargeRleBmp() {
  return BmpHeader(8000, 8000, 8, kRle8, 1024, 2).Repeat(0, 1024).U8(0).U8(1).Get();
}

// A GIF with one image in a canvas of the given size; the image is 1 by 1 unless its width is 0.
std::string Gif(std::uint16_t canvasWidth, std::uint16_t canvasHeight, std::uint16_t imageWidth) {
  Bytes bytes;
  bytes.Text("GIF89a").U16(canvasWidth).U16(canvasHeight).U8(0x80).U8(0).U8(0);
  bytes.U8(0).U8(0).U8(0).U8(0xff).U8(0xff).U8(0xff);  // two colours
  bytes.U8(0x2c).U16(0).U16(0).U16(imageWidth).U16(1).U8(0);
  bytes.U8(2).U8(2).U8(0x44).U8(0x01).U8(0);  // clear code, a pixel, end
  bytes.U8(0x3b);
  return bytes.Get();
}

struct PictureCase {
  std::string label;
  // Makes the picture file and returns its path, or why the case cannot run here.
  std::function<std::optional<std::string>(const EmulatorFolder&, fs::path&)> make;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.label;
}

auto File(const char* name, std::function<std::string()> bytes) {
  return [name, bytes](const EmulatorFolder& folder, fs::path& path) -> std::optional<std::string> {
    path = folder.Root() / "bmp" / name;
    folder.AddFile(fs::path("bmp") / name, bytes());
    return std::nullopt;
  };
}

std::optional<std::string> UnreadableFile(const EmulatorFolder& folder, fs::path& path) {
  if (::geteuid() == 0) {
    return "running as root, which reads any file whatever its permissions";
  }
  path = folder.Root() / "bmp" / "LOCKED.BMP";
  folder.AddFile("bmp/LOCKED.BMP", SoundBmp());
  fs::permissions(path, fs::perms::none);
  return std::nullopt;
}

// Opening a FIFO for reading waits for a writer, which never comes.
std::optional<std::string> Fifo(const EmulatorFolder& folder, fs::path& path) {
  folder.AddFolder("bmp");
  path = folder.Root() / "bmp" / "FIFO.BMP";
  if (::mkfifo(path.c_str(), 0600) != 0) {
    return "this file system has no FIFOs";
  }
  return std::nullopt;
}

const PictureCase kPictures[] = {
    {"HugeDeclaredBmp", File("HUGE.BMP", HugeBmp)},
    {"TruncatedBmp", File("CUT.BMP", TruncatedBmp)},
    {"ZeroBitMasksBmp", File("MASKS.BMP", ZeroMaskBmp)},
    {"LargeRunLengthBmp", File("RLE.BMP", LargeRleBmp)},
    {"GifOfWidthZero", File("ZERO.GIF", [] { return Gif(0, 1, 0); })},
    {"GifWithHugeCanvas", File("CANVAS.GIF", [] { return Gif(65535, 65535, 1); })},
    {"NotAPicture", File("TEXT.BMP", [] { return std::string("no picture here\n"); })},
    {"UnreadableFile", UnreadableFile},
    {"Fifo", Fifo},
};

long PeakMemoryKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

QString ToQString(const fs::path& path) {
  return QString::fromStdString(path.string());
}

class HostilePicture : public ::testing::TestWithParam<PictureCase> {
 protected:
  EmulatorFolder folder;
};

TEST_P(HostilePicture, GivesANullImage) {
  fs::path path;
  if (const auto skip = GetParam().make(folder, path)) {
    GTEST_SKIP() << *skip;
  }
  const long peakBefore = PeakMemoryKilobytes();
  EXPECT_TRUE(LoadPicture(ToQString(path)).isNull());
  EXPECT_LT(PeakMemoryKilobytes() - peakBefore, kMemoryBoundKilobytes);
}

INSTANTIATE_TEST_SUITE_P(Robustness, HostilePicture, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return info.param.label; });

// So that the null images above come from the files, not from a loader that loads nothing.
TEST(PictureLoader, LoadsASoundBmp) {
  EmulatorFolder folder;
  folder.AddFile("bmp/GOOD.BMP", SoundBmp());
  EXPECT_EQ(LoadPicture(ToQString(folder.Root() / "bmp" / "GOOD.BMP")).size(), QSize(4, 4));
}

}  // namespace
}  // namespace vardeno::testing

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Read by Qt once, at the first image read: this tries to lift every allocation limit.
  qputenv("QT_IMAGEIO_MAXALLOC", "1000000");
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
