#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <ostream>

#include "gui/layout.h"
#include "program_fixture.h"

namespace vardeno::testing {
namespace {

struct DesignPlaceCase {
  const char* control;
  int left, top, width, height;
};

void PrintTo(const DesignPlaceCase& c, std::ostream* os) {
  *os << c.control;
}

std::string TestName(const DesignPlaceCase& c) {
  std::string name;
  for (const char* p = c.control; *p != '\0'; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p))) {
      name += *p;
    }
  }
  return name;
}

class DesignSize : public ProgramTest, public ::testing::WithParamInterface<DesignPlaceCase> {};

TEST_P(DesignSize, PutsTheControlWhereTheDesignDoes) {
  Start();
  const DesignPlaceCase& c = GetParam();
  EXPECT_EQ(Find<QWidget>("Form1", c.control)->geometry(),
            TwipsRect(c.left, c.top, c.width, c.height));
  EXPECT_EQ(Window("Form1")->size(), TwipsSize(7800, 5370));
  EXPECT_EQ(frame->pos(), QPoint(Pixels(1125), Pixels(1335)));
  EXPECT_EQ(frame->size(), TwipsSize(7755, 5325));
}

INSTANTIATE_TEST_SUITE_P(Controls, DesignSize,
                         ::testing::Values(DesignPlaceCase{"Label1", 120, 360, 2175, 255},
                                           DesignPlaceCase{"List1", 120, 600, 2175, 3765},
                                           DesignPlaceCase{"Option1(0)", 2640, 600, 1215, 495},
                                           DesignPlaceCase{"Option1(1)", 2640, 1080, 1215, 495},
                                           DesignPlaceCase{"Check1", 2640, 1560, 1095, 495},
                                           DesignPlaceCase{"Check2", 2640, 2040, 1095, 495},
                                           DesignPlaceCase{"Command5", 2400, 2640, 1335, 375},
                                           DesignPlaceCase{"Image2", 2400, 3120, 1365, 975},
                                           DesignPlaceCase{"Command4", 2400, 4080, 1335, 375},
                                           DesignPlaceCase{"Label2", 3840, 360, 3855, 255},
                                           DesignPlaceCase{"Image1", 3840, 600, 3855, 3855},
                                           DesignPlaceCase{"Picture1", 3840, 600, 3855, 3855},
                                           DesignPlaceCase{"Command1", 120, 4680, 1335, 495},
                                           DesignPlaceCase{"Command3", 2040, 4680, 1335, 495},
                                           DesignPlaceCase{"Command6", 4080, 4680, 1335, 495},
                                           DesignPlaceCase{"Command2", 6120, 4680, 1335, 495}),
                         [](const auto& info) { return TestName(info.param); });

struct GrowthCase {
  const char* name;
  int wider;
  int higher;
};

void PrintTo(const GrowthCase& c, std::ostream* os) {
  *os << c.name;
}

class GrownFrame : public ProgramTest, public ::testing::WithParamInterface<GrowthCase> {
 protected:
  QRect Place(const char* control) const { return Find<QWidget>("Form1", control)->geometry(); }
};

TEST_P(GrownFrame, GivesTheListTheRoomThePreviewASquareAndTheButtonsTheBottom) {
  Start();
  const QSize design = Window("Form1")->size();
  const QRect designList = Place("List1");
  const int previewToRight = design.width() - Place("Image1").right();
  const int startToBottom = design.height() - Place("Command1").bottom();
  const int listToMiddle = Place("Command5").left() - designList.right();

  frame->resize(frame->size() + QSize(GetParam().wider, GetParam().higher));
  QApplication::processEvents();

  // The window at the design's size is a few pixels larger than the frame's client area.
  const QSize grown = Window("Form1")->size();
  EXPECT_EQ(grown, frame->findChild<QMdiArea*>()->size());
  const int higher = grown.height() - design.height();
  ASSERT_GT(higher, 0);
  const QRect preview = Place("Image1");
  EXPECT_EQ(preview.width(), preview.height());
  EXPECT_EQ(Place("Picture1"), preview);
  EXPECT_EQ(Place("Label2").width(), preview.width());
  EXPECT_EQ(grown.width() - preview.right(), previewToRight);
  EXPECT_EQ(preview.top(), Place("List1").top());
  EXPECT_GE(Place("List1").width(), designList.width());
  EXPECT_EQ(Place("List1").height(), designList.height() + higher);
  EXPECT_EQ(Place("Label1").width(), Place("List1").width());
  EXPECT_EQ(Place("Command5").left() - Place("List1").right(), listToMiddle);
  for (const char* button : {"Command1", "Command3", "Command6", "Command2"}) {
    EXPECT_EQ(grown.height() - Place(button).bottom(), startToBottom) << button;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GrownFrame,
                         ::testing::Values(GrowthCase{"Wider", 400, 60},
                                           GrowthCase{"Higher", 40, 300},
                                           GrowthCase{"WiderAndHigher", 500, 200}),
                         [](const auto& info) { return info.param.name; });

class GameTable : public ProgramTest {
 protected:
  QTableView* List() const { return Find<QTableView>("Form1", "List1"); }
  QStringList ShownColumns() const {
    QStringList shown;
    QHeaderView* header = List()->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
      const int column = header->logicalIndex(visual);
      if (!header->isSectionHidden(column)) {
        shown << List()->model()->headerData(column, Qt::Horizontal).toString();
      }
    }
    return shown;
  }
  void Widen() const {
    frame->resize(frame->size() + QSize(500, 100));
    QApplication::processEvents();
  }
};

TEST_F(GameTable, ShowsEveryColumnOnceTheListIsWideAndTheListAgainAtTheDesignsSize) {
  folder.AddZipRoms({"pacman.zip", "dkong.zip"});
  Start();
  const QSize design = frame->size();
  EXPECT_TRUE(List()->horizontalHeader()->isHidden());
  EXPECT_EQ(ShownColumns(), QStringList{"Name"});

  Widen();
  EXPECT_FALSE(List()->horizontalHeader()->isHidden());
  EXPECT_EQ(ShownColumns(), (QStringList{"Name", "Title", "Year", "Maker", "Status"}));
  EXPECT_EQ(SelectedGame(), "DKONG");

  frame->resize(design);
  QApplication::processEvents();
  EXPECT_TRUE(List()->horizontalHeader()->isHidden());
  EXPECT_EQ(ShownColumns(), QStringList{"Name"});
  EXPECT_EQ(List()->horizontalHeader()->sectionSize(0), List()->viewport()->width());
}

TEST_F(GameTable, AClickOnAHeaderSortsByItsColumnAndAgainTheOtherWay) {
  folder.AddZipRoms({"pacman.zip", "dkong.zip", "galaga.zip"});
  Start();
  Widen();
  SelectRow(1);
  QHeaderView* header = List()->horizontalHeader();
  const auto clickName = [header] {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
  };

  clickName();
  EXPECT_EQ(ListedGames(), (QStringList{"PACMAN", "GALAGA", "DKONG"}));
  EXPECT_EQ(SelectedGame(), "GALAGA");
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  SelectRow(0);
  EXPECT_EQ(launcher.SelectedRomName(), "PACMAN");

  clickName();
  EXPECT_EQ(ListedGames(), (QStringList{"DKONG", "GALAGA", "PACMAN"}));
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  EXPECT_EQ(SelectedGame(), "PACMAN");
}

TEST_F(GameTable, ColumnsSortAndTheFramesPlaceAreRememberedForTheNextStart) {
  folder.AddZipRoms({"pacman.zip", "dkong.zip"});
  Start();
  Widen();
  QHeaderView* header = List()->horizontalHeader();
  header->resizeSection(1, 123);
  header->moveSection(header->visualIndex(2), 0);
  launcher.SortGames(GameColumn::Name);
  frame->move(30, 20);
  QApplication::processEvents();
  const QSize widened = frame->size();
  launcher.ExitLauncher(ExitWay::QuitButton);
  frame.reset();

  TestPlatform nextPlatform;
  Launcher next(nextPlatform);
  FrameWindow nextFrame(next, nextPlatform, previewLoading);
  nextFrame.Start();
  QApplication::processEvents();
  EXPECT_EQ(nextFrame.pos(), QPoint(30, 20));
  EXPECT_EQ(nextFrame.size(), widened);
  auto* list = nextFrame.findChild<QTableView*>("List1");
  ASSERT_FALSE(list->horizontalHeader()->isHidden());
  EXPECT_EQ(list->horizontalHeader()->sectionSize(1), 123);
  EXPECT_EQ(list->horizontalHeader()->logicalIndex(0), 2);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), "PACMAN");
  EXPECT_EQ(list->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(GameTable, AMaximisedFrameStartsMaximisedAgain) {
  Start();
  frame->showMaximized();
  QApplication::processEvents();
  launcher.ExitLauncher(ExitWay::QuitButton);
  frame.reset();

  TestPlatform nextPlatform;
  Launcher next(nextPlatform);
  FrameWindow nextFrame(next, nextPlatform, previewLoading);
  nextFrame.Start();
  EXPECT_TRUE(nextFrame.isMaximized());
}

// A place remembered on a screen that is no longer there would open the frame out of reach.
TEST_F(GameTable, APlaceOffEveryScreenStartsTheFrameAtItsFirstPlace) {
  std::filesystem::create_directories(folder.SettingsFolder() / "vardeno");
  folder.AddFile(folder.SettingsFolder() / "vardeno" / "view-settings",
                 "frame.place=-900000,450,9000,6000,0\r\n");
  Start();
  EXPECT_EQ(frame->pos(), QPoint(Pixels(1125), Pixels(1335)));
  EXPECT_EQ(frame->size(), TwipsSize(7755, 5325));
}

}  // namespace
}  // namespace vardeno::testing
