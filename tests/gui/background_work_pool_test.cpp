// The launcher's background work and the window's first frame.

#include "gui/background_work_pool.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <atomic>

#include "polling.h"

namespace vardeno {
namespace {

using testing::kWaitBound;
using testing::PollUntil;

class WorkBeforeTheFirstFrame : public ::testing::Test {
 protected:
  void AskForWork() {
    pool_.Run([this] {
      ran_ = true;
      return [this] { answered_ = true; };
    });
  }
  bool AnsweredSoon() const {
    return PollUntil([this] { return answered_; }, kWaitBound, [] { QTest::qWait(5); });
  }

  QWidget window_;
  BackgroundWorkPool pool_{&window_};
  std::atomic<bool> ran_ = false;
  bool answered_ = false;
};

TEST_F(WorkBeforeTheFirstFrame, WaitsUntilTheWindowIsPainted) {
  AskForWork();
  QTest::qWait(50);
  EXPECT_FALSE(ran_);
  window_.show();
  EXPECT_TRUE(AnsweredSoon());
}

// A window that the system never shows must not hold the work for good.
TEST_F(WorkBeforeTheFirstFrame, StartsForAWindowThatIsNeverPainted) {
  AskForWork();
  EXPECT_TRUE(AnsweredSoon());
}

}  // namespace
}  // namespace vardeno
