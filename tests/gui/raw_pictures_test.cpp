#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPixmap>

#include <fstream>
#include <sstream>
#include <string>

#include "gui/program_style.h"
#include "gui/raw_pictures.h"
#include "program_fixture.h"

namespace vardeno::testing {
namespace {

class RawPicturesTest : public ProgramTest {};

// Drawn at the sizes of their places, they are shown as they are: nothing is scaled at 100%, and
// a screen at 200% gets pixels of its own.
TEST_F(RawPicturesTest, TheFirstPaintsPicturesFitTheirPlacesAtOneAndTwoTimes) {
  Start();
  for (const auto& [name, place] :
       {std::pair{"logo", "Image2"}, std::pair{"no_preview", "Picture1"}}) {
    const QSize size = Find<QLabel>("Form1", place)->size();
    for (const qreal scale : {1.0, 2.0}) {
      const QPixmap picture = RawPicture(QString::fromLatin1(name), scale);
      EXPECT_EQ(picture.size(), size * scale) << name << " at " << scale;
      EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(size)) << name << " at " << scale;
    }
  }
  EXPECT_TRUE(RawPicture(QStringLiteral("missing"), 1).isNull());
}

TEST(RawWindowIcon, HasTheSizesOfTitleBarsTaskBarsAndSwitchers) {
  const QIcon icon = RawWindowIcon();
  EXPECT_EQ(icon.availableSizes(),
            (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
  // Opaque in the middle, transparent in the corner.
  const QImage image = icon.pixmap(QSize(32, 32)).toImage();
  EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

std::string MappedLibraries() {
  std::stringstream mapped;
  mapped << std::ifstream("/proc/self/maps").rdbuf();
  return mapped.str();
}

// Where the system shows which libraries are mapped (Linux), none of Qt's image plugins is,
// once the first frame is painted without a screenshot.
TEST_F(RawPicturesTest, TheFirstPaintLoadsNoImagePlugin) {
  if (!std::ifstream("/proc/self/maps")) {
    GTEST_SKIP() << "no list of mapped libraries";
  }
  if (MappedLibraries().find("imageformats") != std::string::npos) {
    // ctest runs each test in a process of its own; a whole run of this program has loaded them.
    GTEST_SKIP() << "an earlier test in this process has loaded an image plugin";
  }
  folder.AddZipRoms({"pacman.zip"});
  QApplication::setStyle(new ProgramStyle);
  QApplication::setWindowIcon(RawWindowIcon());
  Start();
  frame->grab();
  EXPECT_EQ(MappedLibraries().find("imageformats"), std::string::npos);

  // The author window's title bar still shows the style's own close button.
  Click("Form1", "Command4");
  const QIcon close = SubWindow("Form2")->style()->standardIcon(QStyle::SP_TitleBarCloseButton,
                                                                nullptr, SubWindow("Form2"));
  EXPECT_FALSE(close.pixmap(QSize(16, 16)).isNull());
}

}  // namespace
}  // namespace vardeno::testing
