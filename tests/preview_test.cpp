#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher_fixture.h"
#include "native_path.h"
#include "text/ascii_case.h"

namespace vardeno {
namespace {

using testing::LauncherTest;

class PreviewTest : public LauncherTest {
 protected:
  // Collects the pictures that the launcher asks the preview image to load.
  struct Recorder : LauncherObserver {
    std::vector<PictureRequest> pictures;
    void LauncherChanged(const LauncherChanges& changes) override {
      if (changes.pictureToLoad) {
        pictures.push_back(*changes.pictureToLoad);
      }
    }
  } recorder;

  void SetUp() override {
    launcher.SetObserver(&recorder);
    folder.AddZipRoms({"dkong.zip", "galaga.zip", "pacman.zip"});
  }
  void List() { launcher.SetRomSourceBox(RomSourceBox::RomZip, true); }
  // In the system's form.
  std::string LastPicture() {
    return recorder.pictures.empty() ? "" : testing::NativePath(recorder.pictures.back().path);
  }
  std::uint64_t LastTicket() const {
    return recorder.pictures.empty() ? 0 : recorder.pictures.back().ticket;
  }
  static std::string Native(const std::string& path) { return testing::NativePath(path); }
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
  EXPECT_EQ(LastPicture(), Native("bmp\\DKONG.BMP"));
  // Until the picture has loaded, the placeholder stays.
  EXPECT_TRUE(launcher.PlaceholderShown());
  EXPECT_TRUE(launcher.PictureLoaded(LastTicket(), true));
  EXPECT_TRUE(launcher.PreviewImageShown());
}

TEST_F(PreviewTest, TheAnswerForAnEarlierSelectionIsDropped) {
  folder.AddFile("bmp/DKONG.BMP");
  folder.AddFile("bmp/GALAGA.BMP");
  List();
  const std::uint64_t dkong = LastTicket();
  launcher.SelectGame(1);

  EXPECT_FALSE(launcher.PictureLoaded(dkong, true));
  EXPECT_TRUE(launcher.PictureAwaited());
  EXPECT_TRUE(launcher.PictureLoaded(LastTicket(), true));
  EXPECT_FALSE(launcher.PictureAwaited());
}

// The placeholder, not the picture of the game selected before.
TEST_F(PreviewTest, APictureThatCannotBeLoadedShowsThePlaceholder) {
  folder.AddFile("bmp/DKONG.BMP");
  folder.AddFile("bmp/GALAGA.BMP");
  List();
  ASSERT_TRUE(launcher.PictureLoaded(LastTicket(), true));
  launcher.SelectGame(1);

  EXPECT_FALSE(launcher.PictureLoaded(LastTicket(), false));

  EXPECT_TRUE(launcher.PlaceholderShown());
}

TEST_F(PreviewTest, ASlowPictureGivesWayToThePlaceholderUntilItHasLoaded) {
  folder.AddFile("bmp/DKONG.BMP");
  folder.AddFile("bmp/GALAGA.BMP");
  List();
  const std::uint64_t dkong = LastTicket();
  ASSERT_TRUE(launcher.PictureLoaded(dkong, true));
  // Late for a picture that has loaded.
  launcher.PictureStillLoading();
  EXPECT_TRUE(launcher.PreviewImageShown());
  launcher.SelectGame(1);
  EXPECT_TRUE(launcher.PreviewImageShown());

  launcher.PictureStillLoading();
  EXPECT_TRUE(launcher.PlaceholderShown());
  EXPECT_TRUE(launcher.PictureLoaded(LastTicket(), true));
  EXPECT_TRUE(launcher.PreviewImageShown());
}

// REFRESH selects the first game, then the kept one: only the kept game's picture is asked for.
TEST_F(PreviewTest, RefreshOnAKeptSelectionAsksOnlyForThatGamesPicture) {
  folder.AddFile("bmp/DKONG.BMP");
  folder.AddFile("bmp/GALAGA.BMP");
  List();
  launcher.SelectGame(1);
  const std::size_t asked = recorder.pictures.size();

  launcher.RefreshKeepingSelection();

  ASSERT_EQ(recorder.pictures.size(), asked + 1);
  EXPECT_EQ(LastPicture(), Native("bmp\\GALAGA.BMP"));
}

// A folder missing on the way counts as a file present: the image, not the placeholder.
TEST_F(PreviewTest, NoBmpFolderShowsThePreviewImage) {
  List();
  EXPECT_TRUE(launcher.PreviewImageShown());
  EXPECT_EQ(LastPicture(), Native("bmp\\DKONG.BMP"));
}

// Where DKONG's screenshot comes from, given the files and folders of the emulator's folder.
struct LookupCase {
  const char* name;
  std::vector<const char*> files;
  std::vector<const char*> folders;
  // The picture asked for, in the launcher's form; none for the placeholder.
  std::optional<std::string> picture;
};

void PrintTo(const LookupCase& lookup, std::ostream* out) {
  *out << lookup.name;
}

class ScreenshotLookup : public PreviewTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ScreenshotLookup, TakesTheFirstInOrder) {
  for (const char* file : GetParam().files) {
    folder.AddFile(file);
  }
  for (const char* name : GetParam().folders) {
    folder.AddFolder(name);
  }
  List();
  ASSERT_EQ(launcher.SelectedRomName(), "DKONG");
  if (!GetParam().picture) {
    EXPECT_TRUE(launcher.PlaceholderShown());
    return;
  }
  EXPECT_TRUE(launcher.PreviewImageShown());
  // The game is upper case, MAME's snapshots are not: the file is found in its own case.
  EXPECT_EQ(UpperCaseAscii(LastPicture()), UpperCaseAscii(Native(*GetParam().picture)));
  if (!GetParam().files.empty()) {
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Root() / LastPicture())) << LastPicture();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Order, ScreenshotLookup,
    ::testing::Values(
        LookupCase{"Bmp", {"bmp/DKONG.BMP"}, {}, "bmp\\DKONG.BMP"},
        LookupCase{"Gif", {"bmp/DKONG.GIF"}, {}, "bmp\\DKONG.GIF"},
        LookupCase{"PngInBmp", {"bmp/DKONG.PNG"}, {}, "bmp\\DKONG.PNG"},
        LookupCase{"SnapPng", {"snap/dkong.png"}, {"bmp"}, "snap\\dkong.png"},
        LookupCase{"SnapFolderPng", {"snap/dkong/0000.png"}, {"bmp"}, "snap\\dkong\\0000.png"},
        LookupCase{
            "SnapFolderPngWithoutBmpFolder", {"snap/dkong/0000.png"}, {}, "snap\\dkong\\0000.png"},
        LookupCase{"BmpWinsOverPng",
                   {"bmp/DKONG.BMP", "bmp/DKONG.PNG", "snap/dkong.png", "snap/dkong/0000.png"},
                   {},
                   "bmp\\DKONG.BMP"},
        LookupCase{"GifWinsOverPng", {"bmp/DKONG.GIF", "snap/dkong.png"}, {}, "bmp\\DKONG.GIF"},
        LookupCase{
            "PngInBmpWinsOverSnap", {"bmp/DKONG.PNG", "snap/dkong.png"}, {}, "bmp\\DKONG.PNG"},
        LookupCase{"SnapPngWinsOverSnapFolder",
                   {"snap/dkong.png", "snap/dkong/0000.png"},
                   {"bmp"},
                   "snap\\dkong.png"},
        LookupCase{"OtherGamesSnapshotsOnly",
                   {"snap/galaga.png", "snap/galaga/0000.png"},
                   {"bmp"},
                   std::nullopt},
        LookupCase{"OnlyALaterSnapshot", {"snap/dkong/0001.png"}, {"bmp"}, "snap\\dkong\\0001.png"},
        LookupCase{"NewestNumberedSnapshot",
                   {"snap/dkong/0000.png", "snap/dkong/0002.png", "snap/dkong/0001.png"},
                   {"bmp"},
                   "snap\\dkong\\0002.png"},
        LookupCase{"NumberedPastTenThousand",
                   {"snap/dkong/9999.png", "snap/dkong/10000.png"},
                   {"bmp"},
                   "snap\\dkong\\10000.png"},
        LookupCase{"OnlyNumberedPngsCount",
                   {"snap/dkong/0000.png", "snap/dkong/0007.txt", "snap/dkong/0008.jpg",
                    "snap/dkong/x0009.png", "snap/dkong/0010.png.bak"},
                   {"bmp", "snap/dkong/0011.png"},
                   "snap\\dkong\\0000.png"},
        LookupCase{"NewestInAFolderOfAnyCase",
                   {"snap/DKong/0000.PNG", "snap/DKong/0001.png"},
                   {"bmp"},
                   "snap\\DKong\\0001.png"},
        LookupCase{"FoldersNamedLikeSnapshots",
                   {},
                   {"bmp/DKONG.PNG", "snap/dkong.png", "snap/dkong/0000.png"},
                   std::nullopt},
        LookupCase{"SnapInAnyCase", {"snap/DKong/0000.PNG"}, {"bmp"}, "snap\\DKong\\0000.PNG"},
        // The design's rule: no "bmp" folder counts as a screenshot present.
        LookupCase{"NoFolders", {}, {}, "bmp\\DKONG.BMP"},
        LookupCase{"EmptyFolders", {}, {"bmp", "snap"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShapeCase {
  const char* name;
  const char* file;
  bool keepAspectRatio;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class ScreenshotShape : public PreviewTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ScreenshotShape, IsKeptForTodaysPngsAndStretchedForTheDesignsPictures) {
  folder.AddFile(GetParam().file);
  List();
  ASSERT_FALSE(recorder.pictures.empty());
  EXPECT_EQ(recorder.pictures.back().keepAspectRatio, GetParam().keepAspectRatio);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScreenshotShape,
                         ::testing::Values(ShapeCase{"Bmp", "bmp/DKONG.BMP", false},
                                           ShapeCase{"Gif", "bmp/DKONG.GIF", false},
                                           ShapeCase{"PngInBmp", "bmp/DKONG.PNG", true},
                                           ShapeCase{"SnapPng", "snap/dkong.png", true},
                                           ShapeCase{"NumberedSnapshot", "snap/dkong/0003.png",
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AfterPlayCase {
  const char* name;
  std::optional<ProgramEnd> end;  // the emulator's end, if seen while it was watched for
  bool frameActivated;
};

void PrintTo(const AfterPlayCase& c, std::ostream* os) {
  *os << c.name;
}

ProgramEnd EndedWithStatus(int status) {
  ProgramEnd end;
  end.status = status;
  return end;
}

class AfterPlay : public PreviewTest, public ::testing::WithParamInterface<AfterPlayCase> {};

// The snapshot that the user took in the game is shown once the emulator has ended, without
// choosing another game and back.
TEST_P(AfterPlay, TheSelectedGamesNewSnapshotIsShown) {
  folder.AddFile("MAME.exe");
  folder.AddFolder("bmp");
  folder.AddFile("snap/dkong/0000.png");
  List();
  // The folder is found in the game's case where the file system ignores case.
  ASSERT_EQ(UpperCaseAscii(LastPicture()), UpperCaseAscii(Native("snap\\dkong\\0000.png")));
  platform.endOfStarts = GetParam().end;
  folder.AddFile("snap/dkong/0001.png");

  launcher.StartSelectedRom();
  if (GetParam().frameActivated) {
    launcher.FrameActivated();
  }

  EXPECT_EQ(UpperCaseAscii(LastPicture()), UpperCaseAscii(Native("snap\\dkong\\0001.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AfterPlay,
    ::testing::Values(AfterPlayCase{"EndedWhileWatched", EndedWithStatus(0), false},
                      AfterPlayCase{"FailedWhileWatched", EndedWithStatus(3), false},
                      AfterPlayCase{"EndedUnseenAndTheFrameActiveAgain", std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewTest, TheFrameActiveAgainWithoutAStartLooksForNothing) {
  folder.AddFile("bmp/DKONG.BMP");
  List();
  const std::size_t asked = recorder.pictures.size();

  launcher.FrameActivated();

  EXPECT_EQ(recorder.pictures.size(), asked);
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
