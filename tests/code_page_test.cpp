#include "launcher/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace vardeno {
namespace {

TEST(CodePage, EveryByteIsACharacterThatComesBackAsThatByte) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(one)), one) << byte;
  }
}

TEST(CodePage, HoldsTheCharactersOfWindows1252) {
  EXPECT_EQ(Windows1252FromUtf8("1280×1024"),
            "1280\xd7"
            "1024");
  EXPECT_EQ(Windows1252FromUtf8("€ Ÿ ÿ é"), "\x80 \x9f \xff \xe9");
  EXPECT_EQ(Utf8FromWindows1252("\x80\x99\xd7"), "€™×");
  // Unassigned in Windows-1252: the control character of the same number, as Windows reads it.
  EXPECT_EQ(Utf8FromWindows1252("\x81\x9d"), "\u0081\u009d");
}

TEST(CodePage, GivesAQuestionMarkForEachCharacterItCannotHold) {
  EXPECT_EQ(Windows1252FromUtf8("Лучшее"), "??????");
  EXPECT_EQ(Windows1252FromUtf8("最高 🎮"), "?? ?");
  // A control character that Windows-1252 gives a printable character instead.
  EXPECT_EQ(Windows1252FromUtf8("\u0080"), "?");
}

TEST(CodePage, GivesAQuestionMarkForEachByteThatIsNoUtf8) {
  EXPECT_EQ(Windows1252FromUtf8("a\xff"
                                "b"),
            "a?b");
  EXPECT_EQ(Windows1252FromUtf8("\xc3"), "?");                 // cut short
  EXPECT_EQ(Windows1252FromUtf8("\xc0\xaf"), "??");            // overlong '/'
  EXPECT_EQ(Windows1252FromUtf8("\xed\xa0\x80"), "???");       // a surrogate
  EXPECT_EQ(Windows1252FromUtf8("\xf4\x90\x80\x80"), "????");  // past U+10FFFF
}

}  // namespace
}  // namespace vardeno
