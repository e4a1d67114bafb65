/*
 * Checks how cClilocLoader fills its messages and puts arguments into them. Init takes the English
 * file and the file of CLILOC_LANGUAGE, whose texts win where both have one; Read takes the bytes
 * of a single file directly. Both settings are globals: the language must be chosen before Init,
 * and Init turns USE_CLILOCS to 0 when the English file is missing.
 */
#include "loaders/ClilocLoader.h"

#include <gtest/gtest.h>

#include <clocale>

#include "Config.h"
#include "datawriter/ClilocWriter.h"
#include "support/ScratchDir.h"

namespace {

class ClilocLoader : public testing::Test {
 protected:
  void SetUp() override {
    setlocale(LC_ALL, "");  // the tests run in a UTF-8 locale
    USE_CLILOCS = 1;
    CLILOC_LANGUAGE = "enu";
  }
  // Init can leave USE_CLILOCS at 0 and tests change the language; without this reset both would
  // carry over into tests outside the fixture.
  void TearDown() override {
    USE_CLILOCS = 1;
    CLILOC_LANGUAGE = "enu";
  }
  void Write(const std::string& language, const datawriter::ClilocWriter& writer) {
    ASSERT_TRUE(writer.Write(dir_.File("cliloc." + language)));
  }
  std::string Prefix() const { return dir_.Path() + "/"; }

  testsupport::ScratchDir dir_;
  cClilocLoader loader_;
};

TEST_F(ClilocLoader, TheLanguageFileOverridesEnglishWhereItHasAText) {
  datawriter::ClilocWriter english, german;
  english.Add(1, "Hello");
  english.Add(2, "Only English");
  german.Add(1, "Grüß dich");
  Write("enu", english);
  Write("deu", german);
  CLILOC_LANGUAGE = "deu";
  loader_.Init(Prefix());
  EXPECT_EQ(loader_.GetMessage(1), "Grüß dich");
  EXPECT_EQ(loader_.GetMessage(2), "Only English");
  EXPECT_EQ(loader_.GetMessage(3), "");
  EXPECT_EQ(USE_CLILOCS, 1);
  // GetMessage may still be called after DeInit and then finds nothing.
  loader_.DeInit();
  EXPECT_EQ(loader_.GetMessage(1), "");
}

// The English table serves the server's messages: they must not be dropped for the whole run.
TEST_F(ClilocLoader, AMissingLanguageFileIsLoggedAndTheEnglishMessagesStayOn) {
  datawriter::ClilocWriter english;
  english.Add(7, "seven");
  Write("enu", english);
  CLILOC_LANGUAGE = "fra";
  testing::internal::CaptureStderr();
  loader_.Init(Prefix());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: Couldn't open cliloc file of the language fra, the English messages are shown\n");
  EXPECT_EQ(USE_CLILOCS, 1);
  EXPECT_EQ(loader_.GetMessage(7), "seven");
}

TEST_F(ClilocLoader, WithNeitherFileClilocsAreSwitchedOff) {
  CLILOC_LANGUAGE = "fra";
  testing::internal::CaptureStderr();
  loader_.Init(Prefix());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: Couldn't open cliloc file\nWarning: Couldn't open cliloc file\n");
  EXPECT_EQ(USE_CLILOCS, 0);
}

// The language is still enu from SetUp. A second try at the same file would log the warning twice.
TEST_F(ClilocLoader, EnglishAloneIsReadOnce) {
  testing::internal::CaptureStderr();
  loader_.Init(Prefix());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Couldn't open cliloc file\n");
}

TEST_F(ClilocLoader, WithoutEnglishTheLanguageFileIsStillRead) {
  datawriter::ClilocWriter german;
  german.Add(7, "sieben");
  Write("deu", german);
  CLILOC_LANGUAGE = "deu";
  testing::internal::CaptureStderr();
  loader_.Init(Prefix());
  testing::internal::GetCapturedStderr();
  // The flag follows the English file alone: it is off although the German text was loaded, and
  // GetMessage answers all the same.
  EXPECT_EQ(USE_CLILOCS, 0);
  EXPECT_EQ(loader_.GetMessage(7), "sieben");
}

// Each placeholder takes the next argument from left to right. In ~1_A~3_b the part between the
// tildes takes x and the 3_b after it takes y, which gives xy. When the arguments run out, a
// placeholder loses its tildes but keeps its digit and name, so ~2_B~ becomes 2_B. An argument
// such as #500 is replaced by the text of message 500.
TEST_F(ClilocLoader, PlaceholdersTakeTheArgumentsInOrder) {
  datawriter::ClilocWriter english;
  english.Add(10, "You see ~1_NAME~ and ~2_OTHER~.");
  english.Add(11, "~1_VAL~~2_VAL~");
  english.Add(12, "~1_A~3_b");
  english.Add(13, "~2_SECOND~ before ~1_FIRST~");
  english.Add(14, "~1_A~, ~2_B~ and ~3_C~");
  english.Add(15, "100% ~1_X~ %s");
  english.Add(500, "a sword");
  Write("enu", english);
  loader_.Init(Prefix());
  struct Case {
    int number;
    std::vector<std::string> arguments;
    std::string result;
  } cases[] = {
      {10, {"Bob", "Ann"}, "You see Bob and Ann."},
      {11, {"a", "b"}, "ab"},
      {12, {"x", "y"}, "xy"},  // a digit and '_' outside a pair is a placeholder too
      {13, {"one", "two"}, "one before two"},  // the digit does not choose the argument
      {10, {"#500", "Ann"}, "You see a sword and Ann."},
      {10, {"#77", "Ann"}, "You see  and Ann."},  // an unknown message is empty
      {14, {"only"}, "only, 2_B and 3_C"},  // more placeholders than arguments
      {14, {}, "1_A, 2_B and 3_C"},
      {15, {"%n%n"}, "100% %n%n %s"},
      {99, {"x"}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loader_.GetMessageWithArguments(c.number, c.arguments), c.result) << c.number;
  }
}

// A later text replaces an earlier one of the same number unless it is empty. The byte C3 begins a
// UTF-8 character that is never completed, so that whole text is dropped. Long texts keep at most
// 4095 bytes: 4094 y and the two bytes of é make 4096, so the é goes entirely and 4094 bytes
// remain.
TEST_F(ClilocLoader, EmptyUnconvertibleAndRepeatedTextsFollowTheStoringRules) {
  datawriter::ClilocWriter english;
  english.Add(1, "first");
  english.Add(1, "second");
  english.Add(2, "kept");
  english.Add(2, "");
  english.Add(3, "broken \xC3");
  english.Add(4, std::string(5000, 'z'));
  english.Add(5, std::string(4094, 'y') + "é");
  Write("enu", english);
  loader_.Init(Prefix());
  EXPECT_EQ(loader_.GetMessage(1), "second");
  EXPECT_EQ(loader_.GetMessage(2), "kept");
  EXPECT_EQ(loader_.GetMessage(3), "");
  EXPECT_EQ(loader_.GetMessage(4), std::string(4095, 'z'));
  EXPECT_EQ(loader_.GetMessage(5), std::string(4094, 'y'));  // cut before the character, not inside it
}

TEST_F(ClilocLoader, ARecordRunningPastTheEndStopsTheFileWithALogLine) {
  datawriter::ClilocWriter english;
  english.Add(1, "whole");
  english.Add(2, "cut off");
  std::vector<uint8_t> bytes = english.Bytes();
  // The second record starts at byte 18 and its text has 7 bytes. The first cut takes the last
  // byte of the text; the second takes the whole text and the two bytes before it. The message
  // read before the damage must survive both.
  for (size_t cut : {bytes.size() - 1, bytes.size() - 7 - 2}) {
    cClilocLoader loader;
    testing::internal::CaptureStderr();
    loader.Read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(loader.GetMessage(1), "whole");
    EXPECT_EQ(loader.GetMessage(2), "");
    EXPECT_NE(log.find("Cliloc record at byte 18 runs past the end of its file"), std::string::npos) << log;
  }
}

}  // namespace
