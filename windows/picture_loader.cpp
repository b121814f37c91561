#include "picture_loader.h"

#include <QFileInfo>
#include <QImageReader>

namespace vardeno {
namespace {

constexpr int kMaxSide = 4096;
constexpr qint64 kMaxDecodedBytes = 64 * 1024 * 1024;
constexpr int kMaxDecodedMegabytes = static_cast<int>(kMaxDecodedBytes / (1024 * 1024));
// Decoders convert to at most 32 bits per pixel for BMP and GIF.
constexpr qint64 kBytesPerPixel = 4;

bool SafeToDecode(const QSize& size) {
  return size.isValid() && !size.isEmpty() && size.width() <= kMaxSide &&
         size.height() <= kMaxSide &&
         qint64{size.width()} * size.height() * kBytesPerPixel <= kMaxDecodedBytes;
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
  if (!SafeToDecode(reader.size())) {
    return {};
  }
  QImage image;
  if (!reader.read(&image) || !SafeToDecode(image.size())) {
    return {};
  }
  return image;
}

}  // namespace vardeno
