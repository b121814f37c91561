#include "picture_loader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace vardeno {
namespace {

// Real screenshots are far from both limits.
constexpr int kMaxSide = 16384;
constexpr qint64 kMaxDecodedBytes = qint64{64} * 1024 * 1024;
constexpr int kMaxDecodedMegabytes = static_cast<int>(kMaxDecodedBytes / (qint64{1024} * 1024));
// The screen gets 32 bits per pixel, whatever the decoder makes.
constexpr qint64 kScreenBytesPerPixel = 4;
// An uncompressed picture at the decoded limit, with room for its headers.
constexpr std::size_t kMaxFileBytes = kMaxDecodedBytes + qint64{1024} * 1024;

// A top-down BMP gives its height as negative.
QSize DecodedSize(const QSize& declared) {
  if (declared.height() == std::numeric_limits<int>::min()) {
    return {};
  }
  return {declared.width(), std::abs(declared.height())};
}

// `format` is what the decoder announces; a 16-bit one takes twice the screen's bytes.
bool SafeToDecode(const QSize& size, QImage::Format format) {
  const qint64 bytesPerPixel =
      std::max<qint64>(kScreenBytesPerPixel, QImage::toPixelFormat(format).bitsPerPixel() / 8);
  return size.isValid() && !size.isEmpty() && size.width() <= kMaxSide &&
         size.height() <= kMaxSide &&
         qint64{size.width()} * size.height() * bytesPerPixel <= kMaxDecodedBytes;
}

// The file's bytes for the decoder; once a stop is requested every read fails, and the decoder
// gives up. libpng tells every failed read on standard error, so a PNG decode is never cut short:
// it is dropped when it ends.
class PictureBytes final : public QBuffer {
 public:
  PictureBytes(const QByteArray& bytes, std::stop_token stop, bool stoppable)
      : stop_(stoppable ? std::move(stop) : std::stop_token{}) {
    setData(bytes);
    open(QIODevice::ReadOnly);
  }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    return stop_.stop_requested() ? -1 : QBuffer::readData(data, maxSize);
  }

 private:
  std::stop_token stop_;
};

std::uint32_t Crc32(const char* bytes, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t n = 0; n < entries.size(); ++n) {
      std::uint32_t c = n;
      for (int bit = 0; bit < 8; ++bit) {
        c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
      }
      entries[n] = c;
    }
    return entries;
  }();
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = 0; i < size; ++i) {
    crc = table[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xFFU] ^ (crc >> 8U);
  }
  return crc ^ 0xFFFFFFFFU;
}

std::uint32_t BigEndian32(const char* bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    value = (value << 8U) | static_cast<unsigned char>(bytes[i]);
  }
  return value;
}

// The PNG's signature, then whole chunks with their checksums up to IEND: a file cut short or
// damaged is turned away here rather than by libpng, which would tell it on standard error.
bool WholePng(const QByteArray& bytes) {
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  constexpr std::size_t kSignatureSize = sizeof kSignature - 1;
  const auto size = static_cast<std::size_t>(bytes.size());
  if (size < kSignatureSize || !std::equal(kSignature, kSignature + kSignatureSize, bytes.data())) {
    return false;
  }
  std::size_t at = kSignatureSize;
  // Length, type, data and checksum.
  while (size - at >= 12) {
    const std::size_t length = BigEndian32(bytes.data() + at);
    if (length > size - at - 12) {
      return false;
    }
    const char* const type = bytes.data() + at + 4;
    if (Crc32(type, 4 + length) != BigEndian32(type + 4 + length)) {
      return false;
    }
    if (std::equal(type, type + 4, "IEND")) {
      return true;
    }
    at += 12 + length;
  }
  return false;
}

// A picture that cannot be shown is told once, however often it is selected.
void TellBrokenOnce(const std::string& path) {
  static std::mutex mutex;
  static std::set<std::string> told;
  const std::lock_guard lock(mutex);
  if (told.insert(path).second) {
    std::fprintf(stderr, "vardeno: the picture %s cannot be shown\n", path.c_str());
  }
}

// The decoder that a screenshot's name asks for; none for another name.
QByteArray FileFormat(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos) {
    return {};
  }
  const QByteArray ending = QByteArray::fromStdString(path.substr(dot + 1)).toLower();
  return ending == "bmp" || ending == "gif" || ending == "png" ? ending : QByteArray{};
}

struct Decoded {
  QImage image;
  // The decoder wrote into an image of its own rather than the filled one.
  bool ownImage = false;
};

// Decodes with `fileFormat`'s decoder alone into an image filled with pixel 0 first, in `format`
// or else the one the decoder announces, so that what the file leaves out is defined.
Decoded DecodeFilled(const QByteArray& bytes, const std::stop_token& stop,
                     const QByteArray& fileFormat, QImage::Format format) {
  PictureBytes device(bytes, stop, fileFormat != "png");
  QImageReader reader(&device, fileFormat);
  // Any installed plugin would otherwise take a file that its content claims (an SVG that
  // renders for minutes, named as a BMP).
  reader.setAutoDetectImageFormat(false);
  reader.setDecideFormatFromContent(false);
  const QSize size = DecodedSize(reader.size());
  if (format == QImage::Format_Invalid) {
    format = reader.imageFormat();
  }
  if (!SafeToDecode(size, format)) {
    return {};
  }
  QImage image;
  if (format != QImage::Format_Invalid) {
    image = QImage(size, format);
    if (image.isNull()) {
      return {};
    }
    image.fill(0);
  }
  const uchar* const filled = image.constBits();
  if (!reader.read(&image)) {
    return {};
  }
  return {image, image.constBits() != filled};
}

QImage DecodeChecked(const QByteArray& bytes, const std::stop_token& stop,
                     const QByteArray& fileFormat) {
  if (fileFormat == "png" && !WholePng(bytes)) {
    return {};
  }
  Decoded decoded = DecodeFilled(bytes, stop, fileFormat, QImage::Format_Invalid);
  // Qt's BMP decoder leaves whatever memory held where the file's pixels end early, unless it
  // writes into the filled image; it makes one of its own when it picks another format than it
  // announced (a 32-bit BMP whose header gives an alpha mask without bit fields). Qt's other
  // decoders that make their own define every pixel themselves (GIF fills its canvas) or fail.
  const bool bmp = fileFormat == "bmp";
  if (bmp && decoded.ownImage) {
    decoded = DecodeFilled(bytes, stop, fileFormat, decoded.image.format());
  }
  if (bmp && decoded.ownImage) {
    return {};
  }
  return decoded.image;
}

}  // namespace

QImage LoadPicture(const FileReader& files, const std::string& path, const std::stop_token& stop) {
  // Qt lets QT_IMAGEIO_MAXALLOC override this limit, so the header's size is checked here too.
  [[maybe_unused]] static const bool limited = [] {
    QImageReader::setAllocationLimit(kMaxDecodedMegabytes);
    return true;
  }();
  const QByteArray fileFormat = FileFormat(path);
  if (fileFormat.isEmpty()) {
    return {};
  }
  const std::optional<std::string> file = files.ReadRegularFile(path, kMaxFileBytes + 1);
  if (!file) {
    return {};
  }
  if (file->size() > kMaxFileBytes) {
    TellBrokenOnce(path);
    return {};
  }
  const QByteArray bytes =
      QByteArray::fromRawData(file->data(), static_cast<qsizetype>(file->size()));
  QImage image = DecodeChecked(bytes, stop, fileFormat);
  if (stop.stop_requested()) {
    return {};
  }
  if (image.isNull()) {
    TellBrokenOnce(path);
  }
  return image;
}

}  // namespace vardeno
