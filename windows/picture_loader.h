#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <stop_token>

namespace vardeno {

// Loads a screenshot, the decoder chosen by the file's content. Every pixel of the image is
// defined: pixels that the file leaves out (rows that end early, run-length codes that skip) are
// pixel 0, the palette's first colour or black. A null image when the file is not a regular file
// or is too long, its header gives no size or one too big to decode safely, decoding fails, or
// `stop` is requested while it decodes. Never blocks on special files.
QImage LoadPicture(const QString& path, std::stop_token stop = {});

// What the preview decodes its pictures with, off the GUI thread.
using PictureDecoder = std::function<QImage(const QString& path, std::stop_token stop)>;

}  // namespace vardeno
