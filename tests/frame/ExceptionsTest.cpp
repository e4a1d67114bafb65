/*
 * Checks the message and debug text of three exception kinds, and that a cXMLException caught as a
 * cException keeps its prefixed message and its file.
 */
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Exceptions, DebugTextsOfEveryKind) {
  struct Case {
    std::shared_ptr<cException> error;
    std::string message;
    std::string debugText;
  } cases[] = {
      {std::make_shared<cException>("Could not load art file: ./art.mul", "ArtLoader.cpp", 42), "Could not load art file: ./art.mul",
       "an exception occured: Could not load art file: ./art.mul(ArtLoader.cpp, 42)"},
      {std::make_shared<cAssertException>("TileDataLoader.cpp", 7), "Assertion failed",
       "an exception occured: Assertion failed(TileDataLoader.cpp, 7)"},
      {std::make_shared<cXMLException>("Node was not found.", "xml.cpp", 121), "XML: Node was not found.",
       "an exception occured: XML: Node was not found.(xml.cpp, 121)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error->GetMessage(), c.message);
    EXPECT_EQ(c.error->GetDebugText(), c.debugText);
  }
}

TEST(Exceptions, DerivedKindsAreCaughtAsTheBaseWithTheirText) {
  try {
    throw cXMLException("bad", "xml.cpp", 1);
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "XML: bad");
    EXPECT_EQ(e.GetFile(), "xml.cpp");
  }
}
