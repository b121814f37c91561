#include "program_fixture.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include "polling.h"

namespace vardeno::testing {

bool PollProcessingEvents(const std::function<bool()>& done) {
  return PollUntil(done, kWaitBound, [] { QTest::qWait(10); });
}

void ProgramTest::Start() {
  frame = std::make_unique<FrameWindow>(launcher, platform, previewLoading);
  frame->SetSettingsReport([this](const QString& message) { settingsReports << message; });
  frame->Start();
  auto* games = Find<QAbstractItemView>("Form1", "List1")->model();
  new QAbstractItemModelTester(games, QAbstractItemModelTester::FailureReportingMode::Fatal, games);
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
}

QWidget* ProgramTest::Window(const char* name) const {
  const QString objectName = QString::fromLatin1(name);
  if (auto* child = frame->findChild<QWidget*>(objectName)) {
    return child;
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == objectName) {
      return window;
    }
  }
  ADD_FAILURE() << "no window " << name;
  return nullptr;
}

QMdiSubWindow* ProgramTest::SubWindow(const char* form) const {
  return qobject_cast<QMdiSubWindow*>(Window(form)->parentWidget());
}

QWidget* ProgramTest::OnlyVisibleWindow(const char* name) const {
  QWidget* found = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QString::fromLatin1(name) && window->isVisible()) {
      EXPECT_EQ(found, nullptr) << "more than one " << name << " shown";
      found = window;
    }
  }
  return found;
}

void ProgramTest::Click(const char* form, const char* button) const {
  QTest::mouseClick(Find<QAbstractButton>(form, button), Qt::LeftButton);
  AwaitReadings();
}

void ProgramTest::AwaitReadings() const {
  EXPECT_TRUE(PollProcessingEvents(
      [this] { return !launcher.GamesBeingRead() && !launcher.ProgramBeingLookedFor(); }));
}

void ProgramTest::TypeInto(const char* form, const char* combo, const QString& text) const {
  QLineEdit* edit = Find<QComboBox>(form, combo)->lineEdit();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void ProgramTest::OpenOptionPanel(const char* optionButton) const {
  Click("Form1", optionButton);
  Click("Form1", "Command5");
}

QStringList ProgramTest::ListedGames() const {
  AwaitReadings();
  return ShownGames();
}

QStringList ProgramTest::ShownGames() const {
  const QAbstractItemModel* model = Find<QAbstractItemView>("Form1", "List1")->model();
  QStringList games;
  for (int row = 0; row < model->rowCount(); ++row) {
    games << model->index(row, 0).data().toString();
  }
  return games;
}

QString ProgramTest::SelectedGame() const {
  const QModelIndexList selected =
      Find<QAbstractItemView>("Form1", "List1")->selectionModel()->selectedRows();
  return selected.size() == 1 ? selected.first().data().toString() : QString();
}

void ProgramTest::SelectRow(int row) const {
  auto* list = Find<QAbstractItemView>("Form1", "List1");
  const QRect place = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

std::optional<QColor> ProgramTest::ShownScreenshotColour() const {
  EXPECT_TRUE(PollProcessingEvents([this] { return !launcher.PictureAwaited(); }));
  auto* image = Find<QLabel>("Form1", "Image1");
  auto* placeholder = Find<QLabel>("Form1", "Picture1");
  EXPECT_NE(image->isVisible(), placeholder->isVisible());
  if (placeholder->isVisible()) {
    return std::nullopt;
  }
  const QImage shown = image->pixmap().toImage();
  // The middle, which a picture covers whether it fills the square or keeps its shape.
  return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

void ProgramTest::AddScreenshot(const std::string& file, const QColor& colour) const {
  folder.AddFolder("bmp");
  QImage picture(8, 6, QImage::Format_RGB32);
  picture.fill(colour);
  ASSERT_TRUE(picture.save(QString::fromStdString((folder.Root() / "bmp" / file).string()), "BMP"));
}

void ProgramTest::AddPngScreenshot(const std::string& path, const QColor& colour) const {
  const std::filesystem::path file = folder.Root() / path;
  std::filesystem::create_directories(file.parent_path());
  QImage picture(8, 6, QImage::Format_RGB32);
  picture.fill(colour);
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
}

void ProgramTest::AddGifScreenshot(const std::string& file, const QColor& colour) const {
  // A 1x1 GIF whose one pixel is the first colour of its two-colour table.
  std::string gif = "GIF89a";
  gif += std::string("\x01\x00\x01\x00\x80\x00\x00", 7);
  gif += static_cast<char>(colour.red());
  gif += static_cast<char>(colour.green());
  gif += static_cast<char>(colour.blue());
  gif += std::string("\x00\x00\x00", 3);
  gif += std::string(",\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
  gif += std::string("\x02\x02\x44\x01\x00;", 6);
  folder.AddFile(std::filesystem::path("bmp") / file, gif);
}

}  // namespace vardeno::testing
