#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QWheelEvent>
#include <QtMath>

#include <ostream>

#include "launcher_fixture.h"
#include "program_fixture.h"

namespace vardeno::testing {
namespace {

class OptionPanelTest : public ProgramTest {};

struct PanelCase {
  const char* optionButton;
  const char* panel;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
  *os << c.panel;
}

class Configure : public OptionPanelTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(Configure, ShowsTheChosenEmulatorsPanelAndExitComesBack) {
  Start();
  Click("Form1", GetParam().optionButton);

  Click("Form1", "Command5");
  EXPECT_FALSE(Window("Form1")->isVisible());
  EXPECT_TRUE(Window(GetParam().panel)->isVisible());
  EXPECT_EQ(SubWindow(GetParam().panel)->pos(), QPoint(0, 0));

  Click(GetParam().panel, "Command1");
  EXPECT_TRUE(Window("Form1")->isVisible());
  EXPECT_FALSE(Window(GetParam().panel)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Emulators, Configure,
                         ::testing::Values(PanelCase{"Option1(0)", "Form3"},
                                           PanelCase{"Option1(1)", "Form4"}),
                         [](const auto& info) { return std::string(info.param.panel); });

// Whether a line edit shows its text from the first character. Painting scrolls it to its
// cursor; then the text's start has to lie under its leftmost visible pixel.
bool ShowsFirstCharacter(QLineEdit* edit) {
  edit->grab();
  const QRect visible = edit->contentsRect().marginsRemoved(edit->textMargins()) & edit->rect();
  return edit->cursorPositionAt(QPoint(visible.left(), edit->height() / 2)) == 0;
}

// Whether nothing of a line edit's text lies beyond its right edge: drawn three times as wide,
// the part beyond its own width is empty.
bool ShowsItsTextToTheEnd(QLineEdit* edit) {
  const QSize size = edit->size();
  edit->resize(size.width() * 3, size.height());
  const QImage wide = edit->grab().toImage();
  edit->resize(size);
  const int ownWidth = qCeil(size.width() * wide.devicePixelRatio());
  const QColor background = wide.pixelColor(wide.width() - 1, wide.height() / 2);
  for (int x = ownWidth; x < wide.width(); ++x) {
    for (int y = 0; y < wide.height(); ++y) {
      if (wide.pixelColor(x, y) != background) {
        return false;
      }
    }
  }
  return true;
}

struct FirstCharacterCase {
  const char* name;
  std::vector<std::string> settingsRows;  // row number, then the row
  const char* combo;
  void (*leave)(ProgramTest&, QComboBox*);
};

void PrintTo(const FirstCharacterCase& c, std::ostream* os) {
  *os << c.name;
}

class TextFromTheFirstCharacter : public OptionPanelTest,
                                  public ::testing::WithParamInterface<FirstCharacterCase> {};

// The line edit scrolled to its cursor at the end: "No double " read "lo double".
TEST_P(TextFromTheFirstCharacter, IsShownWithoutTheFocus) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  for (std::size_t i = 0; i + 1 < GetParam().settingsRows.size(); i += 2) {
    lines[std::stoul(GetParam().settingsRows[i])] = GetParam().settingsRows[i + 1];
  }
  folder.WriteSettings(lines);
  Start();
  OpenOptionPanel("Option1(0)");
  auto* box = Find<QComboBox>("Form3", GetParam().combo);

  GetParam().leave(*this, box);

  EXPECT_TRUE(ShowsFirstCharacter(box->lineEdit())) << box->currentText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TextFromTheFirstCharacter,
    ::testing::Values(FirstCharacterCase{"ReadFromTheSettings",
                                         {"7", " pixel     No double Auto    "},
                                         "Combo4",
                                         [](ProgramTest&, QComboBox*) {}},
                      FirstCharacterCase{"TypedBeforeARestart",
                                         {"5", " video     1280x1024Best    "},
                                         "Combo2",
                                         [](ProgramTest&, QComboBox*) {}},
                      FirstCharacterCase{"TypedAndLeftByTab",
                                         {},
                                         "Combo2",
                                         [](ProgramTest& test, QComboBox* box) {
                                           test.TypeInto("Form3", "Combo2", "1280x1024");
                                           QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
                                           ASSERT_FALSE(box->hasFocus());
                                         }},
                      FirstCharacterCase{"PickedWithTheKeyboard",
                                         {},
                                         "Combo4",
                                         [](ProgramTest&, QComboBox* box) {
                                           box->setFocus();
                                           QTest::keyClick(box, Qt::Key_Down);
                                           QTest::keyClick(box, Qt::Key_Down);
                                           ASSERT_EQ(box->currentText(), "No double ");
                                         }}),
    [](const auto& info) { return info.param.name; });

struct PanelEntriesCase {
  const char* optionButton;
  const char* panel;
};

void PrintTo(const PanelEntriesCase& c, std::ostream* os) {
  *os << c.panel;
}

class EveryEntry : public OptionPanelTest,
                   public ::testing::WithParamInterface<PanelEntriesCase> {};

// "1024x768" and "No double " are wider than their boxes' text area with its usual padding.
TEST_P(EveryEntry, IsReadInFullAtTheBoxsWidth) {
  Start();
  OpenOptionPanel(GetParam().optionButton);
  for (const char* name : {"Combo2", "Combo1", "Combo4", "Combo3"}) {
    auto* box = Find<QComboBox>(GetParam().panel, name);
    for (int entry = 0; entry < box->count(); ++entry) {
      box->setCurrentIndex(entry);
      EXPECT_TRUE(ShowsFirstCharacter(box->lineEdit())) << box->currentText().toStdString();
      EXPECT_TRUE(ShowsItsTextToTheEnd(box->lineEdit())) << box->currentText().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, EveryEntry,
                         ::testing::Values(PanelEntriesCase{"Option1(0)", "Form3"},
                                           PanelEntriesCase{"Option1(1)", "Form4"}),
                         [](const auto& info) { return std::string(info.param.panel); });

void TurnTheWheel(QWidget* widget) {
  const QPointF centre = QRectF(widget->rect()).center();
  QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

// Turning the wheel over a panel changed Sound and Resolution, which were then saved and passed.
TEST_F(OptionPanelTest, TheWheelLeavesAListWithoutTheFocusAlone) {
  Start();
  OpenOptionPanel("Option1(0)");
  auto* sound = Find<QComboBox>("Form3", "Combo3");
  ASSERT_FALSE(sound->hasFocus());

  TurnTheWheel(sound);

  EXPECT_EQ(sound->currentText(), "Asked");
  EXPECT_EQ(launcher.Options(Emulator::Mame).Text(ChoiceField::Sound), "Asked");
  EXPECT_FALSE(sound->hasFocus());
}

TEST_F(OptionPanelTest, TheWheelTurnsAListThatHasTheFocus) {
  Start();
  OpenOptionPanel("Option1(0)");
  auto* sound = Find<QComboBox>("Form3", "Combo3");
  QTest::mouseClick(sound->lineEdit(), Qt::LeftButton);
  ASSERT_TRUE(sound->hasFocus());

  TurnTheWheel(sound);

  EXPECT_EQ(sound->currentText(), "Nosound ");
  EXPECT_EQ(launcher.Options(Emulator::Mame).Text(ChoiceField::Sound), "Nosound ");
}

// The panel opened on "Apply": Space on CONFIGURE twice reset the whole option set.
TEST_P(Configure, OpensWithTheFocusOnResolution) {
  Start();
  Click("Form1", GetParam().optionButton);
  auto* configure = Find<QWidget>("Form1", "Command5");
  configure->setFocus();

  QTest::keyClick(configure, Qt::Key_Space);

  EXPECT_TRUE(Find<QComboBox>(GetParam().panel, "Combo2")->hasFocus());
}

// After "Exit configure" the focus sat on HELP, so the next Space opened the help window.
TEST_P(Configure, ExitGivesTheFocusBackToConfigure) {
  Start();
  Click("Form1", GetParam().optionButton);
  Click("Form1", "Command5");

  Click(GetParam().panel, "Command1");

  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("Form1", "Command5"));
}

TEST_F(OptionPanelTest, ThePanelsShowTheSettingsRead) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[5] = " video     640x480  1024x768";
  lines[8] = " sound     3        8       ";
  lines[9] = " scali     0        1       ";
  lines[11] = " ntsc      2        0       ";
  folder.WriteSettings(lines);
  Start();

  OpenOptionPanel("Option1(0)");
  EXPECT_EQ(Find<QComboBox>("Form3", "Combo2")->currentText(), "640x480");
  EXPECT_EQ(Find<QComboBox>("Form3", "Combo3")->currentText(), "Sound Blaster AWE32");
  EXPECT_EQ(Find<QCheckBox>("Form3", "Check2")->checkState(), Qt::Unchecked);
  EXPECT_EQ(Find<QCheckBox>("Form3", "Check4")->checkState(), Qt::PartiallyChecked);
  Click("Form3", "Command1");
  OpenOptionPanel("Option1(1)");
  EXPECT_EQ(Find<QComboBox>("Form4", "Combo2")->currentText(), "1024x768");
  EXPECT_EQ(Find<QComboBox>("Form4", "Combo3")->currentText(), "Ensoniq Soundscape");
  EXPECT_EQ(Find<QCheckBox>("Form4", "Check2")->checkState(), Qt::Checked);
}

TEST_F(OptionPanelTest, ApplyResetsOnlyItsOwnPanel) {
  Start();
  Click("Form1", "Command5");
  TypeInto("Form3", "Combo2", "1280x1024");
  Click("Form3", "Check1");
  Click("Form3", "Check2");
  Click("Form3", "Command1");
  Click("Form1", "Option1(1)");
  Click("Form1", "Command5");
  TypeInto("Form4", "Combo4", "double ");
  Click("Form4", "Command1");
  Click("Form1", "Option1(0)");
  Click("Form1", "Command5");
  ASSERT_EQ(Find<QComboBox>("Form3", "Combo2")->currentText(), "1280x1024");

  Click("Form3", "Command2");

  EXPECT_TRUE(Window("Form3")->isVisible());
  EXPECT_EQ(Find<QComboBox>("Form3", "Combo2")->currentText(), "Best");
  EXPECT_EQ(Find<QCheckBox>("Form3", "Check1")->checkState(), Qt::Unchecked);
  EXPECT_EQ(Find<QCheckBox>("Form3", "Check2")->checkState(), Qt::Checked);
  EXPECT_EQ(Find<QComboBox>("Form4", "Combo4")->currentText(), "double ");
  EXPECT_EQ(launcher.Options(Emulator::Mame32).Text(ChoiceField::PixelDoubling), "double ");
  Click("Form3", "Command1");
  EXPECT_EQ(launcher.BuildLaunchOptions(), "");
}

TEST_F(OptionPanelTest, PickingAnEntryMakesItTheFieldsText) {
  Start();
  Click("Form1", "Command5");
  auto* sound = Find<QComboBox>("Form3", "Combo3");

  QTest::keyClick(sound, Qt::Key_Down);
  QTest::keyClick(sound, Qt::Key_Down);

  EXPECT_EQ(sound->currentText(), "Sound blaster ");
  EXPECT_EQ(launcher.Options(Emulator::Mame).Text(ChoiceField::Sound), "Sound blaster ");
  EXPECT_EQ(sound->count(), 9);
}

TEST_F(OptionPanelTest, ATypedTextIsKeptExactlyAndAddsNoEntry) {
  Start();
  Click("Form1", "Command5");
  auto* resolution = Find<QComboBox>("Form3", "Combo2");

  TypeInto("Form3", "Combo2", "best");
  QTest::keyClick(resolution->lineEdit(), Qt::Key_Return);

  EXPECT_EQ(launcher.Options(Emulator::Mame).Text(ChoiceField::Resolution), "best");
  EXPECT_EQ(resolution->count(), 7);
}

TEST_F(OptionPanelTest, AGreyedBoxIsTickedByAClickAndThenOnlyToggles) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[12] = " cheat     2        0       ";
  folder.WriteSettings(lines);
  Start();
  Click("Form1", "Command5");
  ASSERT_EQ(launcher.Options(Emulator::Mame).Check(CheckField::Cheat), 2);

  std::vector<CheckValue> values;
  for (int click = 0; click < 3; ++click) {
    Click("Form3", "Check1");
    values.push_back(launcher.Options(Emulator::Mame).Check(CheckField::Cheat));
  }
  EXPECT_EQ(values, std::vector<CheckValue>({1, 0, 1}));
}

// The file's bytes are Windows-1252 on every system, where each byte is a character.
TEST_F(OptionPanelTest, TextsOfTheFileShowAsWindows1252AndKeepTheirBytes) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[5] = " video     640\xff     Best    ";
  folder.WriteSettings(lines);
  Start();
  OpenOptionPanel("Option1(0)");

  EXPECT_EQ(Find<QComboBox>("Form3", "Combo2")->currentText(), QString::fromUtf8("640\u00FF"));
  EXPECT_EQ(launcher.Options(Emulator::Mame).Text(ChoiceField::Resolution), "640\xff");
}

}  // namespace
}  // namespace vardeno::testing
