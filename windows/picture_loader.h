#pragma once

#include <QImage>
#include <QString>

namespace vardeno {

// Loads a screenshot; a null image when the file is not a regular file, its header gives no size
// or one too big to decode safely, or decoding fails. Never blocks on special files.
QImage LoadPicture(const QString& path);

}  // namespace vardeno
