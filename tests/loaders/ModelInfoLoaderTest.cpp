/*
 * Tests the loader of ModelsInfo.xml, which maps a body number to scale, alpha, hue and a
 * substitute body and also holds one global scale factor. The fixture's Load writes the XML, runs
 * Init and returns what was logged, so an empty string means success. Unlike the maps, a bad file
 * here throws nothing: it leaves a log line and no entries.
 */
#include <gtest/gtest.h>

#include "loaders/ModelInfoLoader.h"
#include "support/ScratchDir.h"

namespace {

class ModelInfo : public testing::Test {
 protected:
  std::string Load(const std::string& xml) {
    dir_.Write("ModelsInfo.xml", xml);
    // Capturing starts after the file is written, so the returned text is what Init logs.
    testing::internal::CaptureStderr();
    loader_.Init(dir_.File("ModelsInfo.xml"));
    return testing::internal::GetCapturedStderr();
  }

  testsupport::ScratchDir dir_;
  cModelInfoLoader loader_;
};

TEST_F(ModelInfo, ReadsEveryFieldWithItsDefaultsAndTheFirstOfABodyStays) {
  EXPECT_EQ(Load("<MODELS><SCALE_FACTOR>0.75</SCALE_FACTOR>"
                 "<MODEL><ID>225</ID><SCALE_X>1.5</SCALE_X><SCALE_Y>2</SCALE_Y><SCALE_Z>0.5</SCALE_Z>"
                 "<ALPHA>128</ALPHA><DEFAULT_HUE>0x21</DEFAULT_HUE><ALT_BODY>226</ALT_BODY></MODEL>"
                 "<MODEL><ID>400</ID></MODEL><MODEL><ID>225</ID><ALPHA>1</ALPHA></MODEL><MODEL/></MODELS>"),
            "");
  EXPECT_FLOAT_EQ(loader_.GetScaleFactor(), 0.75f);
  const ModelInfoEntry* beast = loader_.GetModelInfo(225);
  ASSERT_NE(beast, nullptr);
  EXPECT_EQ(beast->body, 225);
  EXPECT_FLOAT_EQ(beast->scaleX, 1.5f);
  EXPECT_FLOAT_EQ(beast->scaleY, 2);
  EXPECT_FLOAT_EQ(beast->scaleZ, 0.5f);
  EXPECT_EQ(beast->alpha, 128);
  EXPECT_EQ(beast->defaultHue, 0x21);
  EXPECT_EQ(beast->altBody, 226);
  const ModelInfoEntry* person = loader_.GetModelInfo(400);
  ASSERT_NE(person, nullptr);
  EXPECT_FLOAT_EQ(person->scaleX, 1);
  EXPECT_FLOAT_EQ(person->scaleY, 1);
  EXPECT_FLOAT_EQ(person->scaleZ, 1);
  EXPECT_EQ(person->alpha, 255);
  EXPECT_EQ(person->defaultHue, 0);
  EXPECT_EQ(person->altBody, 0);
  // The empty MODEL gets body 0, not its position in the file. The second entry for 225 does not
  // change the alpha of 128.
  EXPECT_NE(loader_.GetModelInfo(0), nullptr);  // a MODEL without ID
  EXPECT_EQ(loader_.GetModelInfo(401), nullptr);
}

// The scale factor outlives the entries: a file that fails, or a DeInit, keeps it.
TEST_F(ModelInfo, AFileThatFailsOnlyLogsAndKeepsTheScaleFactor) {
  EXPECT_EQ(loader_.GetScaleFactor(), 1);
  Load("<MODELS><SCALE_FACTOR>2</SCALE_FACTOR><MODEL><ID>5</ID></MODEL></MODELS>");
  // A wrong root, broken XML and an empty file all end in the same log line, and the entry for
  // body 5 is gone after the first of them.
  for (const char* broken : {"<OTHER><MODEL><ID>6</ID></MODEL></OTHER>", "<MODELS><MODEL>", ""}) {
    EXPECT_EQ(Load(broken), "Couldn't load ModelsInfo\n") << broken;
    EXPECT_EQ(loader_.GetModelInfo(5), nullptr);
    EXPECT_EQ(loader_.GetModelInfo(6), nullptr);
    EXPECT_FLOAT_EQ(loader_.GetScaleFactor(), 2);
  }
  testing::internal::CaptureStderr();
  // Init is called directly because Load would create the file.
  loader_.Init(dir_.File("missing.xml"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't load ModelsInfo\n");
  loader_.DeInit();
  EXPECT_FLOAT_EQ(loader_.GetScaleFactor(), 2);
}

}  // namespace
