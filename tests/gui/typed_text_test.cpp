// Texts typed into the option panels, of any length or alphabet: each is stored one byte per
// character and can change neither the other emulator's value nor another row.

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <ostream>
#include <string>
#include <vector>

#include "gui/texts.h"
#include "launcher/settings_file.h"
#include "platform/read_lines.h"
#include "program_fixture.h"
#include "test_platform.h"

namespace vardeno::testing {
namespace {

struct TypedText {
  const char* label;
  const char* optionButton;
  const char* panel;
  const char* combo;
  ChoiceField option;
  QString typed;
  QString back;  // what the field shows after a restart
};

void PrintTo(const TypedText& c, std::ostream* os) {
  *os << c.label;
}

constexpr std::size_t kFirstRow = 5;

std::size_t RowOf(ChoiceField option) {
  return kFirstRow + Descriptor(option).row;
}

// Key by key, each with its character's text, as a keyboard of any alphabet types it;
// QTest::keyClicks knows only the characters of Latin-1.
void TypeText(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
    i += length;
  }
}

class TypedTexts : public ProgramTest, public ::testing::WithParamInterface<TypedText> {};

// "1280×1024" was stored as UTF-8, ten bytes in a nine-byte column: it read back as MAME
// "1280×102" and MAME32 "4Best". A longer text moved the MAME32 value in the same way.
TEST_P(TypedTexts, KeepTheOtherColumnAndTheOtherRows) {
  const TypedText& c = GetParam();
  Start();
  OpenOptionPanel(c.optionButton);
  TypeText(Find<QComboBox>(c.panel, c.combo)->lineEdit(), c.typed);
  const Emulator typedInto = std::string(c.panel) == "Form3" ? Emulator::Mame : Emulator::Mame32;
  const Emulator other = typedInto == Emulator::Mame ? Emulator::Mame32 : Emulator::Mame;
  ASSERT_TRUE(launcher.SaveSettings().ok);

  std::vector<std::string> saved;
  ReadLines(platform, launcher.SettingsFilePath(), [&saved](std::string_view line) {
    saved.emplace_back(line);
    return true;
  });
  ASSERT_EQ(saved.size(), DefaultSettingsLines().size());
  const auto chosen = SettingsLines(OptionSet{}, OptionSet{}, typedInto, Roms::ZipArchives);
  for (std::size_t row = 0; row < saved.size(); ++row) {
    if (row != RowOf(c.option)) {
      EXPECT_EQ(saved[row], chosen[row]) << "row " << row + 1;
    }
  }

  TestPlatform nextPlatform;
  Launcher next(nextPlatform);
  ASSERT_TRUE(next.LoadSettings());
  EXPECT_EQ(next.Options(other).Text(c.option), OptionSet{}.Text(c.option));
  EXPECT_EQ(FromOptionText(next.Options(typedInto).Text(c.option)), c.back);
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, TypedTexts,
    ::testing::Values(
        TypedText{"TimesSign", "Option1(0)", "Form3", "Combo2", ChoiceField::Resolution,
                  QString::fromUtf8("1280×1024"), QString::fromUtf8("1280×1024")},
        TypedText{"EuroSign", "Option1(0)", "Form3", "Combo2", ChoiceField::Resolution,
                  QString::fromUtf8("€640×480"), QString::fromUtf8("€640×480")},
        TypedText{"Cyrillic", "Option1(0)", "Form3", "Combo2", ChoiceField::Resolution,
                  QString::fromUtf8("Лучшее"), QStringLiteral("??????")},
        TypedText{"Ideographs", "Option1(0)", "Form3", "Combo1", ChoiceField::VgaFreq,
                  QString::fromUtf8("最高頻度の画面"), QStringLiteral("???????")},
        TypedText{"OutsideTheBasicPlane", "Option1(0)", "Form3", "Combo4",
                  ChoiceField::PixelDoubling, QString::fromUtf8("🎮x2"), QStringLiteral("?x2")},
        TypedText{"LongerThanTheColumn", "Option1(0)", "Form3", "Combo2", ChoiceField::Resolution,
                  QStringLiteral("1280x1024x60"), QStringLiteral("1280x1024")},
        TypedText{"AnEntryAndMore", "Option1(0)", "Form3", "Combo4", ChoiceField::PixelDoubling,
                  QStringLiteral("No double x"), QStringLiteral("No")},
        TypedText{"Mame32Cyrillic", "Option1(1)", "Form4", "Combo2", ChoiceField::Resolution,
                  QString::fromUtf8("Разрешение"), QStringLiteral("??????????")}),
    [](const auto& info) { return std::string(info.param.label); });

// The emulator gets the option as the settings file holds it, one byte per character, on every
// system: the same bytes that Windows passes.
TEST_F(ProgramTest, ATypedOptionReachesTheEmulatorInWindows1252) {
  folder.AddZipRoms({"pacman.zip"});
  folder.AddFile("MAME32.exe");
  Start();
  OpenOptionPanel("Option1(1)");
  TypeText(Find<QComboBox>("Form4", "Combo2")->lineEdit(), QString::fromUtf8("1280×1024"));
  Click("Form4", "Command1");
  Click("Form1", "Command1");
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.starts[0].commandLine,
            "MAME32 PACMAN -1280\xd7"
            "1024 ");
}

}  // namespace
}  // namespace vardeno::testing
