#include <filesystem>

#include "launcher_fixture.h"

namespace vardeno {
namespace {

using testing::LauncherTest;

class PreviewTest : public LauncherTest {
 protected:
  // Collects the pictures that the launcher asks the preview image to load.
  struct Recorder : LauncherObserver {
    std::vector<std::string> pictures;
    void LauncherChanged(const LauncherChanges& changes) override {
      pictures.insert(pictures.end(), changes.picturesToLoad.begin(), changes.picturesToLoad.end());
    }
  } recorder;

  void SetUp() override {
    launcher.SetObserver(&recorder);
    folder.AddZipRoms({"dkong.zip", "galaga.zip", "pacman.zip"});
  }
  void List() { launcher.SetRomSourceBox(RomSourceBox::RomZip, true); }
  std::string LastPicture() const {
    return recorder.pictures.empty() ? "" : recorder.pictures.back();
  }
  std::string Native(const std::string& path) { return platform.NativePath(path); }
};

TEST_F(PreviewTest, BmpWinsOverGif) {
  folder.AddFile("bmp/DKONG.BMP");
  folder.AddFile("bmp/DKONG.GIF");
  List();
  EXPECT_TRUE(launcher.PreviewImageShown());
  EXPECT_EQ(LastPicture(), Native("bmp\\DKONG.BMP"));
}

TEST_F(PreviewTest, GifAloneIsShown) {
  folder.AddFile("bmp/DKONG.GIF");
  List();
  EXPECT_TRUE(launcher.PreviewImageShown());
  EXPECT_EQ(LastPicture(), Native("bmp\\DKONG.GIF"));
}

TEST_F(PreviewTest, GameWithoutScreenshotShowsThePlaceholderUntilOneWithIsSelected) {
  folder.AddFile("bmp/DKONG.BMP");
  List();
  launcher.SelectGame(1);
  EXPECT_TRUE(launcher.PlaceholderShown());
  launcher.SelectGame(0);
  EXPECT_TRUE(launcher.PreviewImageShown());
  EXPECT_EQ(LastPicture(), Native("bmp\\DKONG.BMP"));
}

// A folder missing on the way counts as a file present: the image, not the placeholder.
TEST_F(PreviewTest, NoBmpFolderShowsThePreviewImage) {
  List();
  EXPECT_TRUE(launcher.PreviewImageShown());
  EXPECT_EQ(LastPicture(), Native("bmp\\DKONG.BMP"));
}

#ifndef _WIN32
TEST_F(PreviewTest, ScreenshotIsFoundWhateverItsCaseButTheExactNameWins) {
  folder.AddFile("bmp/dkong.bmp");
  folder.AddFile("bmp/Galaga.gif");
  folder.AddFile("bmp/PACMAN.GIF");
  folder.AddFile("bmp/pacman.gif");
  List();
  EXPECT_EQ(LastPicture(), "bmp/dkong.bmp");
  launcher.SelectGame(1);
  EXPECT_EQ(LastPicture(), "bmp/Galaga.gif");
  launcher.SelectGame(2);
  EXPECT_EQ(LastPicture(), "bmp/PACMAN.GIF");

  // A screenshot added while the launcher runs is found at the next selection.
  folder.AddFile("bmp/galaga.BMP");
  launcher.SelectGame(1);
  EXPECT_EQ(LastPicture(), "bmp/galaga.BMP");
}
#endif

}  // namespace
}  // namespace vardeno
