#include "preview_loader.h"

#include <utility>

namespace vardeno {
namespace {

// The newest request starts at once while stale decodes that have not yet noticed their stop
// hold threads, up to three of them; a decode notices its stop at its next read of the file.
constexpr int kMostDecodeThreads = 4;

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

void PreviewLoader::Load(std::uint64_t ticket, const std::string& path, const QSize& size) {
  stop_.request_stop();
  stop_ = std::stop_source();
  pool_.clear();
  placeholderTimer_.start(loading_.placeholderDelay);
  pool_.start([this, ticket, path, size, stop = stop_.get_token()] {
    QImage image = loading_.decoder(path, stop);
    if (!image.isNull() && image.size() != size) {
      image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QMetaObject::invokeMethod(
        this, [this, ticket, image = std::move(image)] { emit Loaded(ticket, image); },
        Qt::QueuedConnection);
  });
}

}  // namespace vardeno
