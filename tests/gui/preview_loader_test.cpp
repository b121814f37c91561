// The screenshot decodes off the GUI thread: the window answers at once, the newest selection
// wins, and a slow picture gives way to the placeholder rather than the previous game's picture.

#include <QEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <condition_variable>
#include <mutex>

#include "gui/picture_loader.h"
#include "gui/preview_loader.h"
#include "program_fixture.h"

namespace vardeno::testing {
namespace {

const QColor kRed(200, 0, 0);
const QColor kBlue(0, 0, 200);
const QColor kGreen(0, 200, 0);

// Decodes as the program does, but holds the pictures whose names begin with SLOW until released,
// so that a slow decode takes as long as the test wants, whatever the machine.
class HeldDecoder {
 public:
  PictureDecoder Decoder(Platform& platform) {
    return [this, &platform](const std::string& path, std::stop_token stop) {
      if (path.find("SLOW") != std::string::npos) {
        std::unique_lock lock(mutex_);
        ++held_;
        released_.wait(lock, [this] { return release_; });
        stopAsked_ = stop.stop_requested();
        // The stale decode finishes with its picture all the same.
        stop = {};
      }
      return LoadPicture(platform, path, stop);
    };
  }
  int Held() {
    const std::lock_guard lock(mutex_);
    return held_;
  }
  void Release() {
    {
      const std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }
  bool StopAsked() {
    const std::lock_guard lock(mutex_);
    return stopAsked_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  int held_ = 0;
  bool release_ = false;
  bool stopAsked_ = false;
};

// Counts the times a widget is shown.
class ShowCounter : public QObject {
 public:
  int shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      ++shown;
    }
    return QObject::eventFilter(watched, event);
  }
};

class PreviewLoadingTest : public ProgramTest {
 protected:
  void SetUp() override {
    folder.AddZipRoms({"dkong.zip", "galaga.zip", "slow.zip", "slower.zip"});
    AddScreenshot("DKONG.BMP", kRed);
    AddScreenshot("GALAGA.BMP", kBlue);
    AddScreenshot("SLOW.BMP", kGreen);
    AddScreenshot("SLOWER.BMP", kGreen);
    previewLoading.decoder = decoder.Decoder(platform);
  }
  // The decode must not outlive the test's decoder.
  void TearDown() override {
    decoder.Release();
    frame.reset();
  }

  void SelectSlowGame(int row = 2) {
    const int held = decoder.Held();
    SelectRow(row);
    ASSERT_TRUE(PollProcessingEvents([this, held] { return decoder.Held() > held; }));
  }

  HeldDecoder decoder;
};

TEST_F(PreviewLoadingTest, TheWindowAnswersWhileAPictureDecodesAndTheNewestSelectionWins) {
  Start();
  ASSERT_EQ(ShownScreenshotColour(), kRed);
  SelectSlowGame();

  SelectRow(1);
  EXPECT_EQ(SelectedGame(), "GALAGA");
  EXPECT_EQ(ShownScreenshotColour(), kBlue);

  // The slow picture arrives after all, for a game no longer selected: it is dropped.
  QSignalSpy answers(Window("Form1")->findChild<PreviewLoader*>(), &PreviewLoader::Loaded);
  decoder.Release();
  ASSERT_TRUE(answers.wait(10000));
  EXPECT_TRUE(decoder.StopAsked());
  EXPECT_EQ(ShownScreenshotColour(), kBlue);
}

// Two stale decodes that ignored their stop once held both decode threads, and every later
// selection showed the placeholder until they ended.
TEST_F(PreviewLoadingTest, TheNewestSelectionIsServedWhileStaleDecodesHoldThreads) {
  Start();
  ASSERT_EQ(ShownScreenshotColour(), kRed);
  SelectSlowGame(2);
  SelectSlowGame(3);

  SelectRow(1);
  EXPECT_EQ(SelectedGame(), "GALAGA");
  EXPECT_EQ(ShownScreenshotColour(), kBlue);
  EXPECT_EQ(decoder.Held(), 2);
}

TEST_F(PreviewLoadingTest, ASlowPictureGivesWayToThePlaceholderUntilItHasLoaded) {
  Start();
  ASSERT_EQ(ShownScreenshotColour(), kRed);
  auto* placeholder = Find<QLabel>("Form1", "Picture1");

  SelectSlowGame();
  EXPECT_TRUE(PollProcessingEvents([placeholder] { return placeholder->isVisible(); }));
  EXPECT_FALSE(Find<QLabel>("Form1", "Image1")->isVisible());

  decoder.Release();
  EXPECT_EQ(ShownScreenshotColour(), kGreen);
}

TEST_F(PreviewLoadingTest, AFastPictureFollowsThePreviousOneWithoutThePlaceholder) {
  // However slow the machine, the placeholder's time does not come.
  previewLoading.placeholderDelay = std::chrono::hours(1);
  Start();
  ASSERT_EQ(ShownScreenshotColour(), kRed);
  ShowCounter placeholderShows;
  Find<QLabel>("Form1", "Picture1")->installEventFilter(&placeholderShows);

  SelectRow(1);
  EXPECT_EQ(ShownScreenshotColour(), kBlue);
  SelectRow(0);
  EXPECT_EQ(ShownScreenshotColour(), kRed);

  EXPECT_EQ(placeholderShows.shown, 0);
}

}  // namespace
}  // namespace vardeno::testing
