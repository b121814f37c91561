// Screenshots that lie about their size, end early or are no pictures at all: each gives a null
// image, without a crash, a hang or a huge allocation, also when QT_IMAGEIO_MAXALLOC tries to
// lift Qt's own limit. Screenshots whose pixels the file leaves out show pixels that are defined,
// whatever the heap held before.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "emulator_folder.h"
#include "gui/picture_loader.h"
#include "ordinary_user.h"
#include "platform/platform.h"

extern char** environ;

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

constexpr long kMemoryBoundKilobytes = 256L * 1024;
constexpr char kDigestOption[] = "--picture-digest";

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

enum BmpCompression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// A BMP of any header size Qt's reader knows: 12 (OS/2 1.x), 40, 52 and 56 (with bit masks),
// 64 (OS/2 2.x), 108 and 124 (with masks and colour space).
struct Bmp {
  std::uint32_t headerSize = 40;
  // Large enough that glibc takes the decoded picture from its bins, which MALLOC_PERTURB_ fills.
  std::int32_t width = 64;
  std::int32_t height = 32;
  std::uint16_t bitsPerPixel = 8;
  BmpCompression compression = kRgb;
  std::uint32_t colours = 0;
  std::uint32_t alphaMask = 0;
  // The bit masks after a 40-byte header.
  std::string masks{};
  std::string pixels{};

  std::string Get() const {
    const std::uint32_t colourBytes = colours * (headerSize == 12 ? 3 : 4);
    const std::uint32_t offset = 14 + headerSize + colourBytes + masks.size();
    Bytes bytes;
    bytes.Text("BM").U32(offset + pixels.size()).U32(0).U32(offset);
    if (headerSize == 12) {
      bytes.U32(12).U16(width).U16(height).U16(1).U16(bitsPerPixel);
    } else {
      bytes.U32(headerSize).U32(width).U32(height).U16(1).U16(bitsPerPixel).U32(compression);
      bytes.U32(pixels.size()).U32(2835).U32(2835).U32(colours).U32(0);
    }
    if (headerSize >= 52) {
      bytes.U32(0xff0000).U32(0xff00).U32(0xff);
    }
    if (headerSize >= 56) {
      bytes.U32(alphaMask).Repeat(0, headerSize - 56);
    }
    // Colour 0 is what skipped pixels show; every colour differs from the others.
    for (std::uint32_t i = 0; i < colours; ++i) {
      bytes.U8(i).U8(255 - i).U8(40);
      if (headerSize != 12) {
        bytes.U8(0);
      }
    }
    return bytes.Text(masks).Text(pixels).Get();
  }
};

std::string SoundBmp() {
  return Bmp{.width = 4, .height = 4, .bitsPerPixel = 24, .pixels = std::string(48, '\x80')}.Get();
}

std::string HugeBmp() {
  return Bmp{.width = 60000, .height = 60000, .bitsPerPixel = 24}.Get();
}

// Within the side limit, but 576 MB once decoded.
std::string DecodedSizeBeyondLimit() {
  return Bmp{.width = 12000, .height = 12000, .bitsPerPixel = 24}.Get();
}

// Small once decoded, but wider than any screenshot.
std::string SideBeyondLimit() {
  return Bmp{.width = 16385, .height = 1, .bitsPerPixel = 24, .pixels = std::string(49156, '\x10')}
      .Get();
}

// Wider than the loader takes, yet only a few bytes: the run-length data ends at once. Qt would
// decode it if QT_IMAGEIO_MAXALLOC had its way.
std::string LargeRleBmp() {
  return Bmp{.width = 8000,
             .height = 8000,
             .compression = kRle8,
             .colours = 256,
             .pixels = std::string("\0\1", 2)}
      .Get();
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

// Any plugin would render it, for minutes at a larger size with many shapes.
std::string SvgDocument() {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
         R"(<circle cx="8" cy="8" r="6" fill="red" fill-opacity="0.5"/></svg>)";
}

std::string SoundPng() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

struct PictureCase {
  std::string label;
  // Makes the picture file and returns its path, or why the case cannot run here.
  std::function<std::optional<std::string>(const EmulatorFolder&, fs::path&)> make;
  // Permissions are what the case is about, and root passes them by.
  bool asOrdinaryUser = false;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.label;
}

auto File(const char* name, const std::function<std::string()>& bytes) {
  return [name, bytes](const EmulatorFolder& folder, fs::path& path) -> std::optional<std::string> {
    path = folder.Root() / "bmp" / name;
    folder.AddFile(fs::path("bmp") / name, bytes());
    return std::nullopt;
  };
}

std::optional<std::string> UnreadableFile(const EmulatorFolder& folder, fs::path& path) {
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

// A sound picture at its start, then a gigabyte that costs no disk.
std::optional<std::string> FileBeyondLimit(const EmulatorFolder& folder, fs::path& path) {
  path = folder.Root() / "bmp" / "LONG.BMP";
  folder.AddFile("bmp/LONG.BMP", SoundBmp());
  fs::resize_file(path, std::uintmax_t{1} << 30);
  return std::nullopt;
}

const PictureCase kPictures[] = {
    {"HugeDeclaredBmp", File("HUGE.BMP", HugeBmp)},
    {"DecodedSizeBeyondLimit", File("BIG.BMP", DecodedSizeBeyondLimit)},
    {"SideBeyondLimit", File("WIDE.BMP", SideBeyondLimit)},
    {"LargeRunLengthBmp", File("RLE.BMP", LargeRleBmp)},
    {"GifOfWidthZero", File("ZERO.GIF", [] { return Gif(0, 1, 0); })},
    {"GifWithHugeCanvas", File("CANVAS.GIF", [] { return Gif(65535, 65535, 1); })},
    {"NotAPicture", File("TEXT.BMP", [] { return std::string("no picture here\n"); })},
    // Each name is decoded as its own format only, whatever the content claims.
    {"SvgNamedBmp", File("AAA.BMP", SvgDocument)},
    {"PngNamedBmp", File("PNG.BMP", SoundPng)},
    {"BmpNamedGif", File("BMP.GIF", SoundBmp)},
    {"GifNamedPng", File("GIF.PNG", [] { return Gif(4, 4, 1); })},
    {"BmpOfAnotherName", File("BMP.TGA", SoundBmp)},
    {"FileBeyondLimit", FileBeyondLimit},
    {"UnreadableFile", UnreadableFile, true},
    {"Fifo", Fifo},
};

long PeakMemoryKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

QImage Load(const fs::path& path) {
  const std::unique_ptr<Platform> platform = CreateSystemPlatform();
  return LoadPicture(*platform, path.string());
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
  const auto loadsNothing = [&path] {
    const long peakBefore = PeakMemoryKilobytes();
    EXPECT_TRUE(Load(path).isNull());
    EXPECT_LT(PeakMemoryKilobytes() - peakBefore, kMemoryBoundKilobytes);
  };
  // As root, the unreadable file's case once never ran.
  if (GetParam().asOrdinaryUser) {
    AsOrdinaryUser(loadsNothing);
  } else {
    loadsNothing();
  }
}

INSTANTIATE_TEST_SUITE_P(Robustness, HostilePicture, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return info.param.label; });

// So that the null images above come from the files, not from a loader that loads nothing.
TEST(PictureLoader, LoadsASoundBmp) {
  EmulatorFolder folder;
  folder.AddFile("bmp/GOOD.BMP", SoundBmp());
  EXPECT_EQ(Load(folder.Root() / "bmp" / "GOOD.BMP").size(), QSize(4, 4));
}

// Every format under its own name, in any case.
TEST(PictureLoader, LoadsEachFormatUnderItsName) {
  EmulatorFolder folder;
  const std::pair<const char*, std::string> pictures[] = {
      {"A.BMP", SoundBmp()}, {"b.bmp", SoundBmp()}, {"C.GIF", Gif(4, 4, 1)},
      {"D.PNG", SoundPng()}, {"e.png", SoundPng()},
  };
  for (const auto& [name, bytes] : pictures) {
    folder.AddFile(fs::path("bmp") / name, bytes);
    EXPECT_EQ(Load(folder.Root() / "bmp" / name).size(), QSize(4, 4)) << name;
  }
}

// Renames swap the picture with a FIFO while it loads, again and again. A loader that checks the
// path and then opens it sometimes opens the FIFO and waits there for a writer for good.
TEST(PictureLoader, APictureSwappedWithAFifoNeverHoldsTheLoad) {
  EmulatorFolder folder;
  folder.AddFile("bmp/A.BMP", SoundBmp());
  const fs::path picture = folder.Root() / "bmp" / "A.BMP";
  const fs::path parked = folder.Root() / "bmp" / "PARKED";
  const fs::path fifo = folder.Root() / "bmp" / "FIFO";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  std::atomic<bool> done = false;
  std::atomic<int> loads = 0;
  std::thread swapper([&] {
    std::error_code error;
    while (!done) {
      fs::rename(picture, parked, error);
      fs::rename(fifo, picture, error);
      fs::rename(picture, fifo, error);
      fs::rename(parked, picture, error);
    }
  });
  std::thread loader([&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) {
      Load(picture);
      ++loads;
    }
    done = true;
  });
  // A load that stops making progress is held in the FIFO; a writer lets it go, so that the test
  // ends either way.
  bool held = false;
  int seen = 0;
  auto progress = std::chrono::steady_clock::now();
  while (!done) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (loads != seen) {
      seen = loads;
      progress = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - progress > std::chrono::seconds(5)) {
      held = true;
      for (const fs::path& path : {picture, fifo}) {
        if (const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) {
          ::close(writer);
        }
      }
    }
  }
  loader.join();
  swapper.join();

  EXPECT_FALSE(held);
  EXPECT_GT(loads, 0);
}

// The size and the pixels of the loaded picture, or "null".
std::string PictureDigest(const fs::path& path) {
  const QImage image = Load(path).convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) {
    return "null";
  }
  const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
  return std::to_string(image.width()) + "x" + std::to_string(image.height()) + " " +
         QCryptographicHash::hash(pixels, QCryptographicHash::Sha256).toHex().toStdString();
}

// The digest of the picture as a child of this program loads it, its fresh allocations filled
// with one byte by glibc (MALLOC_PERTURB_): what the file leaves undefined comes out as that
// byte. (A sanitizer's allocator ignores the variable, so there the two children agree anyway.)
std::string DigestInChild(const fs::path& path, int heapByte) {
  int output[2];
  if (::pipe(output) != 0) {
    return "no pipe";
  }
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_addclose(&actions, output[0]);
  std::vector<std::string> environment = {"MALLOC_PERTURB_=" + std::to_string(heapByte)};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, "MALLOC_PERTURB_=", 16) != 0) {
      environment.emplace_back(*variable);
    }
  }
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (std::string& variable : environment) {
    envp.push_back(variable.data());
  }
  envp.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string option = kDigestOption;
  std::string file = path.string();
  char* argv[] = {program.data(), option.data(), file.data(), nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  std::string digest;
  char buffer[256];
  for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) {
    digest.append(buffer, got);
  }
  ::close(output[0]);
  if (spawned != 0) {
    return "not started";
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? digest : "child failed";
}

bool QtReads(const std::string& bytes) {
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return !QImageReader(&buffer).read().isNull();
}

struct SkippingCase {
  std::string label;
  std::string bytes;
  std::string name = "SKIP.BMP";
};

void PrintTo(const SkippingCase& c, std::ostream* os) {
  *os << c.label;
}

std::string Rle8EndingAtOnce(std::uint32_t headerSize) {
  return Bmp{.headerSize = headerSize,
             .compression = kRle8,
             .colours = 256,
             .pixels = std::string("\0\1", 2)}
      .Get();
}

const SkippingCase kSkipping[] = {
    {"Os2RowsEndEarly8Bit",
     Bmp{.headerSize = 12, .colours = 256, .pixels = std::string(40, '\x01')}.Get()},
    {"Os2RowsEndEarly24Bit",
     Bmp{.headerSize = 12, .bitsPerPixel = 24, .pixels = std::string(40, '\x01')}.Get()},
    {"RowsEndEarly",
     Bmp{.width = 64, .height = 64, .bitsPerPixel = 24, .pixels = std::string(6144, '\x40')}.Get()},
    {"Rle8EndOfBitmapAtOnceHeader40", Rle8EndingAtOnce(40)},
    {"Rle8EndOfBitmapAtOnceHeader52", Rle8EndingAtOnce(52)},
    {"Rle8EndOfBitmapAtOnceHeader56", Rle8EndingAtOnce(56)},
    {"Rle8EndOfBitmapAtOnceHeader64", Rle8EndingAtOnce(64)},
    {"Rle8EndOfBitmapAtOnceHeader108", Rle8EndingAtOnce(108)},
    {"Rle8EndOfBitmapAtOnceHeader124", Rle8EndingAtOnce(124)},
    {"Rle4EndOfBitmapAtOnce",
     Bmp{.bitsPerPixel = 4, .compression = kRle4, .colours = 16, .pixels = std::string("\0\1", 2)}
         .Get()},
    {"Rle8EndsEarly",
     Bmp{.compression = kRle8, .colours = 256, .pixels = std::string("\5\1\3\2", 4)}.Get()},
    // Five pixels, end of line, two pixels, a jump 5 right and 3 down, three pixels, end.
    {"Rle8SkipsByEndOfLineAndDelta", Bmp{.compression = kRle8,
                                         .colours = 256,
                                         .pixels = std::string("\5\1\0\0\2\3\0\2\5\3\3\4\0\1", 14)}
                                         .Get()},
    {"Rle4SkipsByDeltaAndEndOfLine",
     Bmp{.bitsPerPixel = 4,
         .compression = kRle4,
         .colours = 16,
         .pixels = std::string("\4\x12\0\2\4\2\3\x34\0\0\2\x56\0\1", 14)}
         .Get()},
    {"ZeroBitMasks", Bmp{.width = 4,
                         .height = 4,
                         .bitsPerPixel = 32,
                         .compression = kBitFields,
                         .masks = std::string(12, '\0'),
                         .pixels = std::string(64, '\xff')}
                         .Get()},
    // Qt announces an opaque format for it but decodes it with alpha, into an image of its own.
    {"AlphaMaskWithoutBitFields", Bmp{.headerSize = 108,
                                      .width = 8,
                                      .height = 8,
                                      .bitsPerPixel = 32,
                                      .alphaMask = 0xff000000,
                                      .pixels = std::string(100, '\x40')}
                                      .Get()},
    // Qt's GIF decoder makes its own image, and fills the canvas itself.
    {"GifImageSmallerThanItsCanvas", Gif(64, 32, 1), "SKIP.GIF"},
    {"GifImageEndsEarly", Gif(64, 32, 64), "SKIP.GIF"},
};

class SkippedPixels : public ::testing::TestWithParam<SkippingCase> {
 protected:
  EmulatorFolder folder;
};

// Today's fault: Qt leaves the pixels undefined, and the preview showed leftover memory.
TEST_P(SkippedPixels, AreTheSameWhateverTheHeapHeld) {
  folder.AddFile(fs::path("bmp") / GetParam().name, GetParam().bytes);
  const fs::path path = folder.Root() / "bmp" / GetParam().name;

  const std::string first = DigestInChild(path, 0x11);
  const std::string second = DigestInChild(path, 0x44);

  EXPECT_EQ(first, second);
  // Every such file that Qt reads is shown, none refused.
  EXPECT_EQ(first != "null", QtReads(GetParam().bytes)) << first;
}

INSTANTIATE_TEST_SUITE_P(Robustness, SkippedPixels, ::testing::ValuesIn(kSkipping),
                         [](const auto& info) { return info.param.label; });

TEST(PictureLoader, ShowsSkippedPixelsInTheFirstColour) {
  EmulatorFolder folder;
  folder.AddFile("bmp/SKIP.BMP", Rle8EndingAtOnce(40));
  const QImage image = Load(folder.Root() / "bmp" / "SKIP.BMP");
  ASSERT_EQ(image.size(), QSize(64, 32));
  EXPECT_EQ(image.pixel(0, 0), qRgb(40, 255, 0));
  EXPECT_EQ(image.pixel(63, 31), qRgb(40, 255, 0));
}

TEST(PictureLoader, ShowsATopDownBmp) {
  EmulatorFolder folder;
  // The first row in the file is the top one: red, the rest blue.
  Bytes pixels;
  pixels.U8(0).U8(0).U8(200).U8(0).U8(0).U8(200).Repeat(0, 2);
  pixels.Repeat(200, 1).U8(0).U8(0).U8(200).U8(0).U8(0).Repeat(0, 2);
  folder.AddFile("bmp/DOWN.BMP",
                 Bmp{.width = 2, .height = -2, .bitsPerPixel = 24, .pixels = pixels.Get()}.Get());

  const QImage image = Load(folder.Root() / "bmp" / "DOWN.BMP");

  ASSERT_EQ(image.size(), QSize(2, 2));
  EXPECT_EQ(image.pixel(0, 0), qRgb(200, 0, 0));
  EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 200));
}

TEST(PictureLoader, ShowsAWideBmpWithinTheDecodedSize) {
  EmulatorFolder folder;
  folder.AddFile(
      "bmp/WIDE.BMP",
      Bmp{.width = 5000, .height = 20, .bitsPerPixel = 24, .pixels = std::string(300000, '\x30')}
          .Get());
  EXPECT_EQ(Load(folder.Root() / "bmp" / "WIDE.BMP").size(), QSize(5000, 20));
}

}  // namespace
}  // namespace vardeno::testing

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Read by Qt once, at the first image read: this tries to lift every allocation limit.
  qputenv("QT_IMAGEIO_MAXALLOC", "1000000");
  QGuiApplication application(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], vardeno::testing::kDigestOption) == 0) {
    std::cout << vardeno::testing::PictureDigest(argv[2]);
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
