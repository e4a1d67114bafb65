#include "Language.h"

#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "support/ScratchDir.h"

namespace {

// Restores the locale and the environment that the test changes.
class LanguageTest : public testing::Test {
 protected:
  LanguageTest() : locale_(setlocale(LC_ALL, nullptr)) {
    const char* language = getenv("LANGUAGE");
    hadLanguage_ = language != nullptr;
    if (language) language_ = language;
  }
  ~LanguageTest() override {
    setlocale(LC_ALL, locale_.c_str());
    if (hadLanguage_) {
      setenv("LANGUAGE", language_.c_str(), 1);
    } else {
      unsetenv("LANGUAGE");
    }
  }

  std::string locale_;
  std::string language_;
  bool hadLanguage_ = false;
};

TEST_F(LanguageTest, TheGuiTextsComeFromTheCatalogueOfTheConfiguredLanguage) {
  testsupport::ScratchDir dir;
  dir.Write("quarn.po",
            "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
            "msgid \"Log in\"\nmsgstr \"Anmelden\"\n");
  dir.Write("lang/deu/LC_MESSAGES/.keep", "");
  std::string command = "msgfmt -o '" + dir.File("lang/deu/LC_MESSAGES/quarn.mo") + "' '" + dir.File("quarn.po") + "'";
  ASSERT_EQ(system(command.c_str()), 0) << command;
  testsupport::WorkingDir cwd(dir.Path());

  SetLanguage("deu");
  EXPECT_STREQ(gettext("Log in"), "Anmelden");
  EXPECT_STREQ(gettext("Quit"), "Quit");  // not in the catalogue: the text itself
  EXPECT_STREQ(getenv("LANGUAGE"), "deu");
}

// In a locale that writes numbers with a decimal comma, the program's numbers (settings, files,
// texts it formats) still take the point. The machine may have no such locale: one is made for
// the test in a scratch folder.
TEST_F(LanguageTest, TheCharacterSetComesFromTheEnvironmentAndNumbersKeepTheirPoint) {
  testsupport::ScratchDir dir;
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + dir.File("de_DE.UTF-8") + "' >/dev/null 2>&1";
  if (system(command.c_str()) != 0) GTEST_SKIP() << "no German locale could be made with localedef";
  setenv("LOCPATH", dir.Path().c_str(), 1);
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  SetLanguage("enu");
  unsetenv("LC_ALL");
  unsetenv("LOCPATH");
  EXPECT_STREQ(setlocale(LC_CTYPE, nullptr), "de_DE.UTF-8");  // the character set is the environment's
  EXPECT_STREQ(localeconv()->decimal_point, ".");
  char text[16];
  snprintf(text, sizeof(text), "%.2f", 1.5);
  EXPECT_STREQ(text, "1.50");
  EXPECT_DOUBLE_EQ(strtod("2.5", nullptr), 2.5);
}

}  // namespace
