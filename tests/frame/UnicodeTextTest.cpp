#include "UnicodeText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "SplitString.h"

namespace {

// The record is about 12 kB: keep it off the test's stack frame like its users' large frames.
std::unique_ptr<cUnicodeText> NewText() { return std::make_unique<cUnicodeText>(); }

std::vector<uint8_t> UnicodeBytesOf(const cUnicodeText& text) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.Unicode());
  return std::vector<uint8_t>(bytes, bytes + text.UnicodeBytes());
}

// Tests run with LANG=C.UTF-8; the program itself sets the locale from the environment at start.
class UnicodeText : public testing::Test {
 protected:
  void SetUp() override { setlocale(LC_ALL, ""); }
};

TEST_F(UnicodeText, AsciiBecomesBigEndianUcs2ForTheWire) {
  auto text = NewText();
  text->SetLocal("abc", 0, false);
  EXPECT_EQ(text->Length(), 3);
  EXPECT_EQ(text->UnicodeBytes(), 8);
  EXPECT_EQ(UnicodeBytesOf(*text), (std::vector<uint8_t>{0, 0x61, 0, 0x62, 0, 0x63, 0, 0}));
}

TEST_F(UnicodeText, InternalOrderIsTheMachinesOwn) {
  auto text = NewText();
  text->SetLocal("ab", 0, true);
  EXPECT_EQ(text->Unicode()[0], u'a');
  EXPECT_EQ(text->Unicode()[1], u'b');
  EXPECT_EQ(text->Unicode()[2], 0);
}

TEST_F(UnicodeText, NonAsciiRoundTripsThroughTheWireFormInTheLocale) {
  auto text = NewText();
  text->SetLocal("Grüße €", 0, false, "");  // the empty name: the locale's character set
  EXPECT_EQ(text->Length(), 7);
  // ü is U+00FC, € is U+20AC, both big-endian.
  std::vector<uint8_t> bytes = UnicodeBytesOf(*text);
  EXPECT_EQ(bytes[4], 0x00);
  EXPECT_EQ(bytes[5], 0xFC);
  EXPECT_EQ(bytes[12], 0x20);
  EXPECT_EQ(bytes[13], 0xAC);

  auto back = NewText();
  back->SetUnicode(text->Unicode(), 100);
  ASSERT_TRUE(back->UnicodeToLocal("", false));
  EXPECT_STREQ(back->Local(), "Grüße €");
  EXPECT_EQ(back->Length(), static_cast<int>(strlen("Grüße €")));  // bytes, not characters
  EXPECT_EQ(back->LocalBytes(), back->Length() + 1);
}

TEST_F(UnicodeText, ByteAboveAsciiFailsFromAscii) {
  auto text = NewText();
  text->SetLocal("a\xE9", 0, false);
  EXPECT_EQ(text->Length(), 0);
}

TEST_F(UnicodeText, UnknownCharacterSetFailsQuietly) {
  auto text = NewText();
  text->SetLocal("abc", 0, false, "NO-SUCH-CHARSET");
  EXPECT_EQ(text->Length(), 0);
}

TEST_F(UnicodeText, LongLocalTextKeeps4095Characters) {
  std::string longText(5000, 'x');
  auto text = NewText();
  text->SetLocal(longText.c_str(), 0, false);
  EXPECT_EQ(strlen(text->Local()), 4095u);
  EXPECT_EQ(text->Length(), 4095);
  EXPECT_EQ(text->Unicode()[4095], 0);
}

TEST_F(UnicodeText, PositiveLengthNeverReadsPastItsBytes) {
  // An unterminated source exactly as long as the length: ASan reports any byte read after it.
  auto source = std::make_unique<char[]>(3);
  memcpy(source.get(), "xyz", 3);
  auto text = NewText();
  text->SetLocal(source.get(), 3, false);
  EXPECT_STREQ(text->Local(), "xyz");
  EXPECT_EQ(text->Length(), 3);
}

TEST_F(UnicodeText, SetUnicodeStopsAtTheFirstZeroUnitAndTakesUnalignedSources) {
  const uint8_t wire[] = {0xFF, 'a', 0, 'b', 0, 'c', 0, 0, 0, 'd', 0};
  auto text = NewText();
  text->SetUnicode(wire + 1, 10);  // odd address, host (little-endian) order
  EXPECT_EQ(text->UnicodeBytes(), 8);
  EXPECT_EQ(text->Length(), 0);
  ASSERT_TRUE(text->UnicodeToLocal("ASCII", true));
  EXPECT_STREQ(text->Local(), "abc");
}

TEST_F(UnicodeText, LongWireTextIsCutToWholeCharactersNotDropped) {
  // 4095 units of a two-byte UTF-8 character need 8190 local bytes: only 2047 characters fit.
  std::vector<uint8_t> wire;
  for (int i = 0; i < 4095; ++i) {
    wire.push_back(0x04);
    wire.push_back(0x16);  // U+0416, Ж
  }
  auto text = NewText();
  text->SetUnicode(wire.data(), 4095);
  ASSERT_TRUE(text->UnicodeToLocal("", false));
  EXPECT_EQ(strlen(text->Local()), 4094u);
  EXPECT_EQ(text->Length(), 4094);
  EXPECT_EQ(std::string(text->Local(), 2), "Ж");
}

TEST_F(UnicodeText, AFreshTextHasTwoEmptyTerminatedBuffers) {
  // Built over bytes that are not zero, as a stack frame may hold.
  auto storage = std::make_unique<unsigned char[]>(sizeof(cUnicodeText));
  memset(storage.get(), 0xA5, sizeof(cUnicodeText));
  cUnicodeText* text = new (storage.get()) cUnicodeText;
  EXPECT_STREQ(text->Local(), "");
  EXPECT_EQ(text->Unicode()[0], 0);
  EXPECT_EQ(text->LocalBytes(), 1);
  EXPECT_EQ(text->UnicodeBytes(), 2);
  text->~cUnicodeText();
}

TEST_F(UnicodeText, UnconvertibleUnitLeavesATerminatedBuffer) {
  const uint8_t wire[] = {0, 'o', 0, 'k', 0x20, 0xAC, 0, 0};  // "ok€" has no ASCII form
  auto text = NewText();
  text->SetUnicode(wire, 4);
  EXPECT_FALSE(text->UnicodeToLocal("ASCII", false));
  EXPECT_EQ(text->Length(), 0);
  EXPECT_LE(strlen(text->Local()), 2u);
}

TEST(SplitString, KeepsEmptyPieces) {
  struct Case {
    const char* text;
    const char* delimiter;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a,b", ",", {"a", "b"}},     {"a,,b", ",", {"a", "", "b"}}, {"a,b,", ",", {"a", "b", ""}},
      {"", ",", {""}},              {"a,b", "", {"a,b"}},          {"a\tb c", "\t", {"a", "b c"}},
      {"x::y::", "::", {"x", "y", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> out = {"stale"};
    SplitString(c.text, c.delimiter, out);
    EXPECT_EQ(out, c.pieces) << '"' << c.text << "\" at \"" << c.delimiter << '"';
  }
}

}  // namespace
