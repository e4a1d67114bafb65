/*
 * Checks how element texts and attributes turn into strings, numbers and flags, and how children
 * are found by name. Small texts go through a scratch file and the parser, so reading, parsing and
 * conversion are tested together. Tests that need a tree hold it in Document; the last one drives
 * the parser directly, because there loading has to throw.
 */
#include "xml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Exceptions.h"
#include "support/ScratchDir.h"

namespace {

// A parsed document kept alive for the nodes a test looks at.
class Document {
 public:
  // The root node is the document above the outermost element, which is why tests reach R through
  // FindNode.
  explicit Document(const std::string& xml) {
    dir_.Write("test.xml", xml);
    parser_.LoadFile(dir_.File("test.xml"));
    root_ = parser_.GetRootNode();
  }
  XML::Node& Root() { return *root_; }

 private:
  // Members die in reverse order: the root node first, then the parser it came from, and the
  // directory last.
  testsupport::ScratchDir dir_;
  XML::Parser parser_;
  std::unique_ptr<XML::Node> root_;
};

TEST(Xml, ElementTextsFollowTheNumberRules) {
  Document doc(
      "<R><a> 42abc</a><b>0x1F</b><c>abc</c><d>-7</d><e>#1A</e><f>7 0x10</f><g>99999999999</g>"
      "<h>0xFFFFFFFF</h><i>2.5e1</i><j/><k>1e400</k><l>-1e400</l><m> +0x1.8p1</m></R>");
  XML::Node* r = doc.Root().FindNode("R");
  ASSERT_NE(r, nullptr);
  // Integers stop at the first character that does not fit: "2.5e1" gives 2 but the real 25, and
  // "1e400" gives 1. Too large a decimal is held at INT32_MAX, while 0xFFFFFFFF keeps its 32 bits
  // and reads as -1. In m a blank and a sign come before "0x", so the integer stops after the 0;
  // the real is 1.5 times 2, thus 3.
  struct Case {
    const char* name;
    int integer;
    double real;
  } cases[] = {
      {"a", 42, 42},  {"b", 31, 31},     {"c", 0, 0},          {"d", -7, -7}, {"e", 0, 0},  // "#" is for attributes only
      {"f", 7, 7},    // "0x" counts only at the very start
      {"g", INT32_MAX, 99999999999.0}, {"h", -1, 4294967295.0}, {"i", 2, 25}, {"j", 0, 0},
      // Reals are read as the C library reads them: out of range is the largest value, and
      // hexadecimal is a real too.
      {"k", 1, HUGE_VAL}, {"l", -1, -HUGE_VAL}, {"m", 0, 3},
  };
  for (const Case& c : cases) {
    XML::Node* node = r->FindNode(c.name);
    ASSERT_NE(node, nullptr) << c.name;
    EXPECT_EQ(node->AsInteger(), c.integer) << c.name;
    EXPECT_DOUBLE_EQ(node->AsFloat(), c.real) << c.name;
  }
  EXPECT_EQ(r->FindNode("a")->AsString(), "42abc");
  EXPECT_EQ(r->FindNode("j")->AsString(), "");
  EXPECT_EQ(doc.Root().AsInteger(), 0);  // the document itself has no text
}

TEST(Xml, FlagsAreTrueForAnyOneOrTrue) {
  Document doc("<R><v>TRUE</v><v>yes</v><v>0</v><v>10</v><v>21</v><v>1</v><v>false</v><v/></R>");
  // Letter case does not matter for "TRUE", and a digit 1 at any place counts, so "10" and "21"
  // are both true; "yes" and an empty element are false.
  const bool expected[] = {true, false, false, true, true, true, false, false};
  XML::Node* r = doc.Root().FindNode("R");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r->FindNode("v", i)->AsBool(), expected[i]) << i;
}

TEST(Xml, AttributesTakeHashAndHexPrefixes) {
  Document doc("<R n1='#1A' n2='0xFF' n3='255' n4='#ff' n5=' 12px' s='100% %s'/>");
  XML::Node* r = doc.Root().FindNode("R");
  // "#1A" is 1 * 16 + 10 = 26. In n5 the leading blank is skipped and reading stops at the "p".
  const std::pair<const char*, int> cases[] = {{"n1", 26}, {"n2", 255}, {"n3", 255}, {"n4", 255}, {"n5", 12}};
  for (const auto& [name, value] : cases) {
    // No case expects -99, so a lookup that reports success without writing a value is caught.
    int read = -99;
    EXPECT_TRUE(r->LookupAttribute(name, read)) << name;
    EXPECT_EQ(read, value) << name;
  }
  std::string text;
  EXPECT_TRUE(r->LookupAttribute("s", text));
  EXPECT_EQ(text, "100% %s");
  int untouched = 5;
  // A failed lookup leaves the variable alone, so a caller can put its default there beforehand.
  EXPECT_FALSE(r->LookupAttribute("missing", untouched));
  EXPECT_EQ(untouched, 5);
  EXPECT_FALSE(doc.Root().LookupAttribute("n1", untouched));  // the document is no element
}

TEST(Xml, FindNodeCountsChildrenOfOneName) {
  Document doc("<R><FONT id='a'/><X/><FONT id='b'/><FONT2/></R>");
  XML::Node* r = doc.Root().FindNode("R");
  std::string id;
  // The index counts from 0 among children of exactly that name: FONT 1 is the third child,
  // because X is passed over, and FONT2 does not count as a further FONT.
  ASSERT_NE(r->FindNode("FONT", 1), nullptr);
  r->FindNode("FONT", 1)->LookupAttribute("id", id);
  EXPECT_EQ(id, "b");
  EXPECT_EQ(r->FindNode("FONT", 2), nullptr);
  EXPECT_EQ(r->FindNode("font"), nullptr);  // names are case-sensitive
  EXPECT_EQ(r->FindNode("FONT", -1), nullptr);
  EXPECT_EQ(r->FindString("X"), "");
  std::vector<XML::Node*> fonts = r->FindNodes("FONT");
  ASSERT_EQ(fonts.size(), 2u);
  fonts[0]->LookupAttribute("id", id);
  EXPECT_EQ(id, "a");
  fonts[1]->LookupAttribute("id", id);
  EXPECT_EQ(id, "b");
  EXPECT_TRUE(r->FindNodes("Y").empty());
  try {
    r->FindNode("Y", 0, true);
    FAIL() << "a required node that is missing must throw";
  } catch (const cXMLException& e) {
    EXPECT_EQ(e.GetMessage(), "XML: Node was not found.");
  }
}

TEST(Xml, FindStringReadsTheFirstChildOfThatName) {
  Document doc("<R><name>first</name><name>second</name></R>");
  EXPECT_EQ(doc.Root().FindNode("R")->FindString("name"), "first");
  EXPECT_EQ(doc.Root().FindNode("R")->FindString("other"), "");
}

TEST(Xml, FindIntegerReadsTheFirstChildOrGivesTheAbsentValue) {
  Document doc("<R><n>0x10</n><n>7</n><empty/></R>");
  const XML::Node* r = doc.Root().FindNode("R");
  EXPECT_EQ(r->FindInteger("n"), 16);
  EXPECT_EQ(r->FindInteger("empty", -1), 0);  // there, but without a number
  EXPECT_EQ(r->FindInteger("other", -1), -1);
  EXPECT_EQ(r->FindInteger("other"), 0);
}

TEST(Xml, FindFloatGivesTheAbsentValueAndZeroForWhatNoFloatHolds) {
  Document doc("<R><f>1.5</f><f>7</f><empty/><huge>1e300</huge><nan>nan</nan><inf>-inf</inf></R>");
  const XML::Node* r = doc.Root().FindNode("R");
  EXPECT_FLOAT_EQ(r->FindFloat("f"), 1.5f);
  EXPECT_FLOAT_EQ(r->FindFloat("other", 2), 2);
  EXPECT_FLOAT_EQ(r->FindFloat("other"), 0);
  // The absent value 2 tells the cases apart: a child that is there but gives no usable float
  // reads as 0, not 2. 1e300 is such a value, as a float ends near 3.4e38.
  for (const char* name : {"empty", "huge", "nan", "inf"}) EXPECT_EQ(r->FindFloat(name, 2), 0) << name;
}

TEST(Xml, UnreadableAndMalformedFilesThrow) {
  testsupport::ScratchDir dir;
  dir.Write("broken.xml", "<R><a></R>");
  std::filesystem::create_directory(dir.File("folder.xml"));  // opens like a file, but reads nothing
  for (const std::string& path : {dir.File("missing.xml"), dir.File("broken.xml"), dir.File("folder.xml")}) {
    XML::Parser parser;
    try {
      parser.LoadFile(path);
      FAIL() << path;
    } catch (const cXMLException& e) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test;
      // the next check wants text after those 5 characters.
      EXPECT_EQ(e.GetMessage().rfind("XML: ", 0), 0u) << e.GetMessage();
      EXPECT_GT(e.GetMessage().size(), 5u);
    }
  }
}

}  // namespace
