#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include "launcher_fixture.h"
#include "program_fixture.h"

namespace vardeno::testing {
namespace {

class OptionPanelTest : public ProgramTest {};

struct PanelCase {
  const char* optionButton;
  const char* panel;
};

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
  EXPECT_EQ(launcher.Options(Emulator::Mame32).PixelDoubling.Text(), "double ");
  Click("Form3", "Command1");
  launcher.BuildLaunchOptions();
  EXPECT_EQ(launcher.LaunchOptions(), "");
}

TEST_F(OptionPanelTest, PickingAnEntryMakesItTheFieldsText) {
  Start();
  Click("Form1", "Command5");
  auto* sound = Find<QComboBox>("Form3", "Combo3");

  QTest::keyClick(sound, Qt::Key_Down);
  QTest::keyClick(sound, Qt::Key_Down);

  EXPECT_EQ(sound->currentText(), "Sound blaster ");
  EXPECT_EQ(launcher.Options(Emulator::Mame).Sound.Text(), "Sound blaster ");
  EXPECT_EQ(sound->count(), 9);
}

TEST_F(OptionPanelTest, ATypedTextIsKeptExactlyAndAddsNoEntry) {
  Start();
  Click("Form1", "Command5");
  auto* resolution = Find<QComboBox>("Form3", "Combo2");

  TypeInto("Form3", "Combo2", "best");
  QTest::keyClick(resolution->lineEdit(), Qt::Key_Return);

  EXPECT_EQ(launcher.Options(Emulator::Mame).Resolution.Text(), "best");
  EXPECT_EQ(resolution->count(), 7);
}

TEST_F(OptionPanelTest, AGreyedBoxIsTickedByAClickAndThenOnlyToggles) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[12] = " cheat     2        0       ";
  folder.WriteSettings(lines);
  Start();
  Click("Form1", "Command5");
  ASSERT_EQ(launcher.Options(Emulator::Mame).Cheat, 2);

  std::vector<CheckValue> values;
  for (int click = 0; click < 3; ++click) {
    Click("Form3", "Check1");
    values.push_back(launcher.Options(Emulator::Mame).Cheat);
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
  EXPECT_EQ(launcher.Options(Emulator::Mame).Resolution.Text(), "640\xff");
}

}  // namespace
}  // namespace vardeno::testing
