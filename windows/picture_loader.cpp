#include "picture_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

namespace vardeno {
namespace {

constexpr int kMaxSide = 4096;
constexpr qint64 kMaxDecodedBytes = 64 * 1024 * 1024;
constexpr int kMaxDecodedMegabytes = static_cast<int>(kMaxDecodedBytes / (1024 * 1024));
// Decoders convert BMP, GIF and 8-bit PNG to at most 32 bits per pixel; a 16-bit PNG takes
// twice that, which the reader's own allocation limit then refuses.
constexpr qint64 kBytesPerPixel = 4;

bool SafeToDecode(const QSize& size) {
  return size.isValid() && !size.isEmpty() && size.width() <= kMaxSide &&
         size.height() <= kMaxSide &&
         qint64{size.width()} * size.height() * kBytesPerPixel <= kMaxDecodedBytes;
}

// The parts of a BMP's headers that tell whether its pixels can be all there.
struct BmpHeaders {
  quint32 pixelOffset;
  quint32 infoSize;
  qint32 width;
  qint32 height;
  quint16 bitsPerPixel;
  quint32 compression;
  quint32 masks[3];
};

constexpr qint64 kBmpHeadersSize = 14 + 40 + 12;
constexpr quint32 kUncompressed = 0;
constexpr quint32 kBitFields = 3;

template <typename T>
T LittleEndianAt(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<T>(bytes.constData() + offset);
}

BmpHeaders ReadBmpHeaders(const QByteArray& bytes) {
  return {LittleEndianAt<quint32>(bytes, 10),
          LittleEndianAt<quint32>(bytes, 14),
          LittleEndianAt<qint32>(bytes, 18),
          LittleEndianAt<qint32>(bytes, 22),
          LittleEndianAt<quint16>(bytes, 28),
          LittleEndianAt<quint32>(bytes, 30),
          {LittleEndianAt<quint32>(bytes, 54), LittleEndianAt<quint32>(bytes, 58),
           LittleEndianAt<quint32>(bytes, 62)}};
}

// Qt decodes a BMP whose pixels end early, or whose colour masks are empty, into a picture of
// whatever memory held; such a file is refused instead. Other formats pass unchecked.
bool BmpIsWhole(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  QByteArray bytes = file.read(kBmpHeadersSize);
  if (!bytes.startsWith("BM")) {
    return true;
  }
  bytes.resize(kBmpHeadersSize, '\0');
  const BmpHeaders bmp = ReadBmpHeaders(bytes);
  if (bmp.compression == kBitFields && bmp.infoSize == 40 &&
      (bmp.masks[0] == 0 || bmp.masks[1] == 0 || bmp.masks[2] == 0)) {
    return false;
  }
  if (bmp.compression != kUncompressed && bmp.compression != kBitFields) {
    return true;
  }
  const qint64 rowBytes = (qint64{bmp.width} * bmp.bitsPerPixel + 31) / 32 * 4;
  const qint64 pixelBytes = rowBytes * std::abs(qint64{bmp.height});
  return file.size() >= qint64{bmp.pixelOffset} + pixelBytes;
}

}  // namespace

QImage LoadPicture(const QString& path) {
  // Opening a FIFO or a device would wait for a writer, or read forever.
  if (!QFileInfo(path).isFile()) {
    return {};
  }
  // Qt lets QT_IMAGEIO_MAXALLOC override this limit, so the header's size is checked here too.
  QImageReader::setAllocationLimit(kMaxDecodedMegabytes);
  QImageReader reader(path);
  if (!SafeToDecode(reader.size()) || !BmpIsWhole(path)) {
    return {};
  }
  QImage image;
  if (!reader.read(&image) || !SafeToDecode(image.size())) {
    return {};
  }
  return image;
}

}  // namespace vardeno
