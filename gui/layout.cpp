#include "layout.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace vardeno {
namespace {

// The database names a family that several foundries make "Family [Foundry]".
bool SameFamily(const QString& listed, const QString& family) {
  return listed.compare(family, Qt::CaseInsensitive) == 0 ||
         (listed.startsWith(family, Qt::CaseInsensitive) &&
          QStringView(listed).sliced(family.size()).startsWith(QStringLiteral(" [")));
}

// Those of the families that the system has, in their order; all of them when it has none. For a
// missing first family Qt would ask the system for stand-ins for it before trying the next one.
QStringList InstalledFamilies(const QStringList& families) {
  const QStringList installed = QFontDatabase::families();
  QStringList found;
  for (const QString& family : families) {
    if (std::any_of(installed.begin(), installed.end(),
                    [&family](const QString& listed) { return SameFamily(listed, family); })) {
      found.append(family);
    }
  }
  return found.isEmpty() ? families : found;
}

}  // namespace

QFont WindowFont() {
  static const QStringList families =
      InstalledFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Arial")});
  QFont font;
  font.setFamilies(families);
  font.setPointSize(8);
  return font;
}

}  // namespace vardeno
