#include "raw_pictures.h"

#include <QImage>
#include <QResource>
#include <QtEndian>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vardeno {
namespace {

constexpr qint64 kHeaderBytes = 8;
constexpr qint64 kBytesPerPixel = 4;
// Far above any of these pictures; it keeps the size's arithmetic in range.
constexpr quint32 kMaxSide = 16384;

// The pixels where they lie when their words are aligned, else a copy.
QImage ImageOver(const uchar* pixels, int width, int height, QImage::Format format) {
  const auto stride = static_cast<qsizetype>(width * kBytesPerPixel);
  if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0) {
    return QImage(pixels, width, height, stride, format);
  }
  QImage copy(width, height, format);
  if (!copy.isNull()) {
    std::memcpy(copy.bits(), pixels, static_cast<std::size_t>(stride * height));
  }
  return copy;
}

// The pixels of resources/pixels/FILE: its width and height, then premultiplied ARGB words, all
// little-endian.
QImage RawImage(const QString& file) {
  const QResource resource(QStringLiteral(":/vardeno/pixels/") + file);
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
      resource.size() < kHeaderBytes) {
    return {};
  }
  const uchar* const bytes = resource.data();
  const quint32 width = qFromLittleEndian<quint32>(bytes);
  const quint32 height = qFromLittleEndian<quint32>(bytes + 4);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      resource.size() != kHeaderBytes + qint64{width} * height * kBytesPerPixel) {
    return {};
  }
  const uchar* const pixels = bytes + kHeaderBytes;
  if constexpr (std::endian::native == std::endian::big) {
    // Each word's bytes lie as B, G, R, A: RGBA bytes with red and blue swapped.
    return ImageOver(pixels, static_cast<int>(width), static_cast<int>(height),
                     QImage::Format_RGBA8888_Premultiplied)
        .rgbSwapped();
  }
  return ImageOver(pixels, static_cast<int>(width), static_cast<int>(height),
                   QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QPixmap RawPicture(const QString& name, qreal devicePixelRatio) {
  const bool large = devicePixelRatio > 1;
  QPixmap pixmap = QPixmap::fromImage(
      RawImage(name + (large ? QStringLiteral("@2x.argb") : QStringLiteral(".argb"))));
  pixmap.setDevicePixelRatio(large ? 2 : 1);
  return pixmap;
}

QIcon RawWindowIcon() {
  constexpr std::array<int, 6> kSides = {16, 24, 32, 48, 64, 128};
  QIcon icon;
  for (const int side : kSides) {
    icon.addPixmap(QPixmap::fromImage(RawImage(QStringLiteral("icon_%1.argb").arg(side))));
  }
  return icon;
}

}  // namespace vardeno
