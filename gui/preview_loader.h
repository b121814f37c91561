#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>

#include "launcher/preview.h"
#include "picture_loader.h"

namespace vardeno {

// How the preview loads its pictures; tests put in decoders of their own.
struct PreviewLoading {
  // LoadPicture through the program's file reader unless set.
  PictureDecoder decoder;
  std::chrono::milliseconds placeholderDelay = kPlaceholderDelay;
};

// Decodes the preview's pictures off the GUI thread and hands each answer back on it, scaled to
// the preview's size there too, so that the GUI thread never converts, scales or frees a large
// picture. A new request asks the one before it to stop; StillLoading comes once the placeholder
// delay has passed since the last request. Which answer counts is the launcher's to tell: the
// ticket only goes with the request and comes back with its answer.
class PreviewLoader final : public QObject {
  Q_OBJECT

 public:
  PreviewLoader(PreviewLoading loading, QObject* parent);
  ~PreviewLoader() override;

  // `size` in device pixels. A picture that keeps its aspect ratio is centred on black.
  void Load(std::uint64_t ticket, const std::string& path, const QSize& size,
            bool keepAspectRatio = false);

 signals:
  void Loaded(std::uint64_t ticket, const QImage& image);
  void StillLoading();

 private:
  PreviewLoading loading_;
  QThreadPool pool_;
  QTimer placeholderTimer_;
  std::stop_source stop_;
};

}  // namespace vardeno
