#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vardeno {

// The pictures of the first paint, which tools/pictures draws at their display sizes for screens
// at 100% and at 200% and the program keeps as raw pixels: showing them decodes nothing and loads
// no image plugin. `name` is the picture's name in resources/pixels; the 200% one is taken for
// any screen above 100%. A null pixmap when the picture is missing or damaged.
QPixmap RawPicture(const QString& name, qreal devicePixelRatio);

// The window icon, at each size that the system's title bars, task bars and window switchers ask
// for.
QIcon RawWindowIcon();

}  // namespace vardeno
