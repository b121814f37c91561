#include "preview_loader.h"

#include <utility>

namespace vardeno {

PreviewLoader::PreviewLoader(PreviewLoading loading, QObject* parent)
    : QObject(parent), loading_(std::move(loading)) {
  // One thread for the newest request, one for a stale decode that has not noticed its stop.
  pool_.setMaxThreadCount(2);
  placeholderTimer_.setSingleShot(true);
  connect(&placeholderTimer_, &QTimer::timeout, this, [this] { emit StillLoading(newest_); });
}

PreviewLoader::~PreviewLoader() {
  stop_.request_stop();
  pool_.clear();
  // The decodes hold `this`; what they posted back goes with the object.
  pool_.waitForDone();
}

void PreviewLoader::Load(std::uint64_t ticket, const std::string& path, const QSize& size) {
  stop_.request_stop();
  stop_ = std::stop_source();
  pool_.clear();
  newest_ = ticket;
  placeholderTimer_.start(loading_.placeholderDelay);
  pool_.start([this, ticket, path, size, stop = stop_.get_token()] {
    QImage image = loading_.decoder(path, stop);
    if (!image.isNull() && image.size() != size) {
      image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QMetaObject::invokeMethod(
        this, [this, ticket, image = std::move(image)] { Answer(ticket, image); },
        Qt::QueuedConnection);
  });
}

void PreviewLoader::Answer(std::uint64_t ticket, const QImage& image) {
  if (ticket == newest_) {
    placeholderTimer_.stop();
  }
  emit Loaded(ticket, image);
}

}  // namespace vardeno
