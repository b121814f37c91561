#include "preview_loader.h"

#include <QPainter>

#include <utility>

namespace vardeno {
namespace {

// The newest request starts at once while stale decodes that have not yet noticed their stop
// hold threads, up to three of them; a decode notices its stop at its next read of the file.
constexpr int kMostDecodeThreads = 4;

QImage CentredOnBlack(const QImage& image, const QSize& size) {
  const QImage scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage square(size, QImage::Format_RGB32);
  square.fill(Qt::black);
  QPainter painter(&square);
  painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2,
                    scaled);
  return square;
}

}  // namespace

PreviewLoader::PreviewLoader(PreviewLoading loading, QObject* parent)
    : QObject(parent), loading_(std::move(loading)) {
  pool_.setMaxThreadCount(kMostDecodeThreads);
  placeholderTimer_.setSingleShot(true);
  connect(&placeholderTimer_, &QTimer::timeout, this, &PreviewLoader::StillLoading);
}

PreviewLoader::~PreviewLoader() {
  stop_.request_stop();
  pool_.clear();
  // The decodes hold `this`; what they posted back goes with the object.
  pool_.waitForDone();
}

void PreviewLoader::Load(std::uint64_t ticket, const std::string& path, const QSize& size,
                         bool keepAspectRatio) {
  stop_.request_stop();
  stop_ = std::stop_source();
  pool_.clear();
  placeholderTimer_.start(loading_.placeholderDelay);
  pool_.start([this, ticket, path, size, keepAspectRatio, stop = stop_.get_token()] {
    QImage image = loading_.decoder(path, stop);
    if (!image.isNull() && image.size() != size) {
      image = keepAspectRatio ? CentredOnBlack(image, size)
                              : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QMetaObject::invokeMethod(
        this, [this, ticket, image = std::move(image)] { emit Loaded(ticket, image); },
        Qt::QueuedConnection);
  });
}

}  // namespace vardeno
