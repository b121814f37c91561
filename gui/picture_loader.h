#pragma once

#include <QImage>

#include <functional>
#include <stop_token>
#include <string>

#include "platform/platform.h"

namespace vardeno {

// Loads a screenshot (`path` in the launcher's form) with the decoder that its name's ending asks
// for: BMP for ".BMP", GIF for ".GIF", PNG for ".PNG", in any case; the content never chooses
// another, and no other name is decoded. The file is opened once, without blocking, and read from
// what was opened, so that a FIFO or a device put in its place cannot hold the launcher. Every
// pixel of the image is defined: pixels that the file leaves out (rows that end early, run-length
// codes that skip) are pixel 0, the palette's first colour or black. A null image when the file is
// not a regular file or is too long, is not in its name's format, its header gives no size or one
// too big to decode safely, decoding fails, or `stop` is requested while it decodes. A picture
// that is there but cannot be shown is told on standard error, once a run; a stopped decode says
// nothing.
QImage LoadPicture(const FileReader& files, const std::string& path,
                   const std::stop_token& stop = {});

// What the preview decodes its pictures with, off the GUI thread.
using PictureDecoder = std::function<QImage(const std::string& path, std::stop_token stop)>;

}  // namespace vardeno
