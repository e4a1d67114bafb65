// The program's own scripts and form files, read as files: what the screens say must be in
// the message catalogues, what they name must exist, and every event has its function.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kScripts = fs::path(QUARN_SOURCE_DIR) / "script";
const fs::path kLanguages = fs::path(QUARN_SOURCE_DIR) / "lang";

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> Files(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == extension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A string constant of the scripts or the catalogues, its escapes resolved.
std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      ++i;
      out += text[i] == 'n' ? '\n' : text[i];
    } else {
      out += text[i];
    }
  }
  return out;
}

// The scripts without their comments, so that a name in a comment counts for nothing.
std::string Code(const fs::path& path) { return std::regex_replace(Read(path), std::regex(R"(//[^\n]*)"), ""); }

// The texts marked _("...") in the scripts and the texts of the forms' text elements.
std::set<std::string> ScreenTexts() {
  std::set<std::string> texts;
  const std::regex marked(R"re(\b_\("((?:\\.|[^"\\])*)"\))re");
  for (const fs::path& script : Files(kScripts, ".csl")) {
    const std::string code = Code(script);
    for (std::sregex_iterator it(code.begin(), code.end(), marked), end; it != end; ++it) {
      texts.insert(Unescaped((*it)[1]));
    }
  }
  for (const fs::path& form : Files(kScripts / "forms", ".xml")) {
    TiXmlDocument document(form.string());
    EXPECT_TRUE(document.LoadFile()) << form << ": " << document.ErrorDesc();
    for (const TiXmlElement* control = document.RootElement() ? document.RootElement()->FirstChildElement("control")
                                                              : nullptr;
         control; control = control->NextSiblingElement("control")) {
      const TiXmlElement* text = control->FirstChildElement("text");
      if (text && text->GetText()) texts.insert(text->GetText());
    }
  }
  return texts;
}

// A catalogue's entries, msgid to msgstr, the header's empty msgid left out.
std::map<std::string, std::string> Catalogue(const fs::path& po) {
  std::map<std::string, std::string> entries;
  std::istringstream in(Read(po));
  const std::regex keyed(R"re(^(msgid|msgstr) "((?:\\.|[^"\\])*)"$)re");
  const std::regex continued(R"re(^"((?:\\.|[^"\\])*)"$)re");
  std::string id, *open = nullptr, value;
  std::string last;
  auto finish = [&] {
    if (last == "msgstr" && !id.empty()) entries[id] = value;
  };
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (std::regex_match(line, match, keyed)) {
      if (match[1] == "msgid") {
        finish();
        id = Unescaped(match[2]);
        open = &id;
      } else {
        value = Unescaped(match[2]);
        open = &value;
      }
      last = match[1];
    } else if (open && std::regex_match(line, match, continued)) {
      *open += Unescaped(match[1]);
    }
  }
  finish();
  return entries;
}

TEST(ScreenTexts, EveryTextOfTheScreensIsInEveryCatalogueAndEnglishRepeatsIt) {
  const std::set<std::string> texts = ScreenTexts();
  ASSERT_GT(texts.size(), 100u);
  const std::vector<fs::path> catalogues = Files(kLanguages, ".po");
  ASSERT_FALSE(catalogues.empty());
  for (const fs::path& po : catalogues) {
    const std::map<std::string, std::string> entries = Catalogue(po);
    for (const std::string& text : texts) {
      EXPECT_EQ(entries.count(text), 1u) << po.filename() << " lacks msgid \"" << text << "\"";
    }
  }
  for (const auto& [id, text] : Catalogue(kLanguages / "enu.po")) {
    EXPECT_EQ(id, text);
    EXPECT_EQ(texts.count(id), 1u) << "enu.po holds \"" << id << "\", which no screen shows";
  }
}

std::set<std::string> DefinedFunctions() {
  std::set<std::string> functions;
  const std::regex definition(R"(^var\s+(\w+)\s*\([^)]*\)\s*\{)", std::regex::multiline);
  for (const fs::path& script : Files(kScripts, ".csl")) {
    const std::string code = Code(script);
    for (std::sregex_iterator it(code.begin(), code.end(), definition), end; it != end; ++it) {
      functions.insert((*it)[1]);
    }
  }
  return functions;
}

// The program calls handlers by name, so a misspelt one shows only when it is needed. Names
// are the functions of the forms' events and the texts in the scripts that look like one
// (lower case with an underscore).
TEST(ScreenTexts, EveryFunctionThatTheScreensNameExists) {
  const std::set<std::string> functions = DefinedFunctions();
  for (const fs::path& form : Files(kScripts / "forms", ".xml")) {
    TiXmlDocument document(form.string());
    ASSERT_TRUE(document.LoadFile()) << form;
    for (const TiXmlElement* control = document.RootElement()->FirstChildElement("control"); control;
         control = control->NextSiblingElement("control")) {
      const TiXmlElement* event = control->FirstChildElement("event");
      if (event && event->GetText()) {
        EXPECT_EQ(functions.count(event->GetText()), 1u) << form.filename() << " names " << event->GetText();
      }
    }
  }
  const std::regex named(R"re("([a-z][a-z0-9]*_[a-z0-9_]+)")re");
  for (const fs::path& script : Files(kScripts, ".csl")) {
    const std::string code = Code(script);
    for (std::sregex_iterator it(code.begin(), code.end(), named), end; it != end; ++it) {
      EXPECT_EQ(functions.count((*it)[1]), 1u) << script.filename() << " names " << (*it)[1];
    }
  }
}

// What the program reports to the main script, by the names it calls.
TEST(ScreenTexts, TheMainScriptHasAFunctionForEveryEvent) {
  const std::set<std::string> functions = DefinedFunctions();
  for (const char* event :
       {"net_onserverlist", "net_oncharlist", "net_startgame", "net_error", "net_onlightlevel", "net_paperdoll",
        "net_status", "net_tradestart", "net_tradecheck", "net_tradeadd", "net_skills", "net_spellbookdisplay",
        "net_statchange", "net_opencontainer", "net_containercontent", "net_onstatusdrag", "net_onaostooltip",
        "net_ondynamicdrag", "net_warmodechange", "net_attackreply", "net_buywinadd", "net_buywindow",
        "net_sellwinadd", "net_sellwindow", "net_speech", "net_dyewindow", "net_menuitems", "net_displaypopup",
        "net_on_createchar_error"}) {
    EXPECT_EQ(functions.count(event), 1u) << event;
  }
}

}  // namespace
