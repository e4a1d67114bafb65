#include "platform/LeadByte.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "support/ScratchDir.h"

namespace {

// The character set of LC_CTYPE changed for one test and set back after it.
class CharacterSet {
 public:
  CharacterSet() : saved_(setlocale(LC_CTYPE, nullptr)) {}
  ~CharacterSet() {
    setlocale(LC_CTYPE, saved_.c_str());
    unsetenv("LOCPATH");
  }
  bool Use(const char* name) { return setlocale(LC_CTYPE, name) != nullptr; }

 private:
  std::string saved_;
};

TEST(LeadByte, NoByteLeadsInUtf8OrInSingleByteCharacterSets) {
  CharacterSet set;
  for (const char* name : {"C.UTF-8", "C"}) {
    ASSERT_TRUE(set.Use(name)) << name;
    for (int byte : {0x41, 0x81, 0xC3, 0xE2, 0xFF}) EXPECT_FALSE(Platform::IsLocaleLeadByte(uint8_t(byte))) << name;
  }
}

TEST(LeadByte, OnlyTheFirstBytesOfTwoByteCharactersLeadInADoubleByteCharacterSet) {
  // GBK, built from the C library's locale sources when the machine has them.
  testsupport::ScratchDir dir;
  const std::string command = "localedef -f GBK -i zh_CN '" + dir.File("zh_CN.GBK") + "' >/dev/null 2>&1";
  if (system(command.c_str()) != 0) GTEST_SKIP() << "no locale sources to build a GBK locale from";
  CharacterSet set;
  setenv("LOCPATH", dir.Path().c_str(), 1);
  ASSERT_TRUE(set.Use("zh_CN.GBK"));
  for (int byte : {0x81, 0xB0, 0xFE}) EXPECT_TRUE(Platform::IsLocaleLeadByte(uint8_t(byte))) << byte;
  for (int byte : {0x00, 0x41, 0x7F, 0x80, 0xFF}) EXPECT_FALSE(Platform::IsLocaleLeadByte(uint8_t(byte))) << byte;
}

}  // namespace
