#include "gui/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace vardeno {
namespace {

TEST(OptionText, EveryByteIsACharacterThatComesBackAsThatByte) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(ToOptionText(FromOptionText(one)), one) << byte;
  }
}

TEST(OptionText, HoldsTheCharactersOfWindows1252) {
  EXPECT_EQ(ToOptionText(QString::fromUtf8("1280×1024")),
            "1280\xd7"
            "1024");
  EXPECT_EQ(ToOptionText(QString::fromUtf8("€ Ÿ ÿ é")), "\x80 \x9f \xff \xe9");
  EXPECT_EQ(FromOptionText("\x80\x99\xd7"), QString::fromUtf8("€™×"));
  // Unassigned in Windows-1252: the control character of the same number, as Windows reads it.
  EXPECT_EQ(FromOptionText("\x81\x9d"), QString::fromUtf8("\u0081\u009d"));
}

TEST(OptionText, GivesAQuestionMarkForEachCharacterItCannotHold) {
  EXPECT_EQ(ToOptionText(QString::fromUtf8("Лучшее")), "??????");
  EXPECT_EQ(ToOptionText(QString::fromUtf8("最高 🎮")), "?? ?");
  // A control character that Windows-1252 gives a printable character instead.
  EXPECT_EQ(ToOptionText(QString::fromUtf8("\u0080")), "?");
}

}  // namespace
}  // namespace vardeno
