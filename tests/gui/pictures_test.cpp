// The built-in pictures as the windows show them.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "gui/raw_pictures.h"

namespace vardeno::testing {
namespace {

// The word's fill, outline and shadow are warm; the night sky and its stars are blue.
bool IsOfTheWord(const QColor& colour) {
  return colour.alpha() > 0 && colour.red() > 150 && colour.blue() < 110;
}

TEST(Logo, TheWordKeepsAMarginFromTheFrameOnBothSides) {
  // The larger of the logo's two sizes, for 200% screens; the other is drawn alike.
  const QImage logo = RawPicture(QStringLiteral("logo"), 2).toImage();
  ASSERT_FALSE(logo.isNull());
  // Inside the orange frame, a strip on each side as wide as the ships keep from its bottom.
  const int frame = logo.width() * 4 / 182;
  const int margin = logo.width() * 8 / 182;
  // The word's rows, above the stripes.
  for (int y = logo.height() * 10 / 130; y < logo.height() * 72 / 130; ++y) {
    for (int step = 0; step < margin; ++step) {
      const int left = frame + step;
      const int right = logo.width() - 1 - frame - step;
      EXPECT_FALSE(IsOfTheWord(logo.pixelColor(left, y))) << "at " << left << "," << y;
      EXPECT_FALSE(IsOfTheWord(logo.pixelColor(right, y))) << "at " << right << "," << y;
    }
  }
}

}  // namespace
}  // namespace vardeno::testing
