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

TEST_F(LanguageTest, TheCharacterSetComesFromTheEnvironmentAndNumbersKeepTheirPoint) {
  setenv("LC_ALL", "C.UTF-8", 1);
  SetLanguage("enu");
  unsetenv("LC_ALL");
  EXPECT_STREQ(localeconv()->decimal_point, ".");
  char text[16];
  snprintf(text, sizeof(text), "%.2f", 1.5);
  EXPECT_STREQ(text, "1.50");
  EXPECT_STRNE(setlocale(LC_CTYPE, nullptr), "C");  // the character set is the environment's
}

}  // namespace
