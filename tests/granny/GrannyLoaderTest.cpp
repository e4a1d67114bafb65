/*
 * Tests the name tables and the registry that turns an XML file of definitions into models. The
 * fixture writes the definitions into a scratch directory, builds a registry from them and returns
 * the log, so a test can check the stored models and the warnings together. The draw test stores
 * recording models in the registry and reads back through raw pointers what was passed on to them.
 * The code under test also reads globals (the AOS switch, the texture loader, the game's registry
 * pointer), so a test that sets one has to have it restored before the next test runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Config.h"
#include "granny/GrannyLoader.h"
#include "granny/GrannyModelAOS.h"
#include "granny/GrannyModelTD.h"
#include "granny/GrannyNames.h"
#include "granny/GrannyTextures.h"
#include "renderer/Character.h"
#include "support/ScratchDir.h"

namespace {

// A model that draws nothing and tells what it was asked; with the flags of an assembled body.
class RecordingModel : public cGrannyModelAOS {
 public:
  RecordingModel() : cGrannyModelAOS("", "") {}
  void Render(int action, uint32_t counter, float& time, float*, float*, cCharacterLight*, float, float, float, float,
              bool) override {
    // GetFramesSinceRender counts from this value, so an override that replaces the drawing has to
    // record the counter itself.
    lastRender_ = counter;
    // The covered parts are copied during the draw, which shows that they were set before Render
    // was called.
    draws.push_back({action, counter, GetCoveredParts()});
    // Differs from the 0.25 the draw test starts with, so the change shows that the caller's
    // variable is passed through by reference.
    time = 0.5f;
  }
  struct Draw {
    int action;
    uint32_t counter;
    CoveredParts covered;
  };
  std::vector<Draw> draws;
};

// The same as a one-file model.
class RecordingOneFileModel : public cGrannyModel {
 public:
  // Leaves the time unnamed and untouched; only the action is kept for comparison.
  void Render(int action, uint32_t counter, float&, float*, float*, cCharacterLight*, float, float, float, float,
              bool) override {
    lastRender_ = counter;
    actions.push_back(action);
  }
  void FreeData() override {}
  void AddAnimation(int, const std::string&) override {}
  std::vector<int> actions;
};

// Set 1 appears twice with different default files, and the tests expect the first one, Stand.GRN,
// to hold. Set 3 exists but names no files, so a character may refer to it and gets empty file
// names. Set 2 is absent on purpose: a character asking for it must be refused. The mixed case in
// paths and types is there to show what is lower-cased and what is compared exactly.
const char kSets[] =
    "<TEXTUREPATH>Tex/</TEXTUREPATH>"
    "<ANIMSET><ID>1</ID><DEFAULTANIM>Anim/Stand.GRN</DEFAULTANIM>"
    "<ANIMATION><TYPE>walkunarmed</TYPE><FILE>Anim/Walk.grn</FILE></ANIMATION>"
    "<ANIMATION><TYPE>walkunarmed</TYPE><FILE>anim/second.grn</FILE></ANIMATION>"
    "<ANIMATION><TYPE>WalkArmed</TYPE><FILE>anim/case.grn</FILE></ANIMATION>"
    "<ANIMATION><TYPE>cast.area/summon</TYPE></ANIMATION>"
    "<ANIMATION><TYPE>stand.jammin</TYPE><FILE>anim/jam.grn</FILE></ANIMATION></ANIMSET>"
    "<ANIMSET><ID>1</ID><DEFAULTANIM>anim/later.grn</DEFAULTANIM></ANIMSET>"
    "<ANIMSET><ID>3</ID></ANIMSET>";

class GrannyRegistry : public testing::Test {
 protected:
  // One test sets AOS to 0. Restoring it here rather than in the test body also covers a test that
  // ends early at a failed ASSERT.
  void TearDown() override { AOS = 1; }

  // Reads the definitions under GRANNY after the animation sets above; returns the log.
  std::string Load(const std::string& definitions, bool withSets = true) {
    dir_.Write("granny.xml", "<GRANNY>" + std::string(withSets ? kSets : "") + definitions + "</GRANNY>");
    // Capturing starts before the construction because the constructor itself reads the file and
    // logs.
    testing::internal::CaptureStderr();
    registry_ = std::make_unique<cGrannyLoader>(dir_.File("granny.xml"), "base/");
    return testing::internal::GetCapturedStderr();
  }
  // Null when the stored model is of another class, so callers that may meet one assert before
  // using the pointer.
  cGrannyModelTD* OneFile(ModelKey key) const { return dynamic_cast<cGrannyModelTD*>(registry_->GetModel(key)); }

  testsupport::ScratchDir dir_;
  std::unique_ptr<cGrannyLoader> registry_;
};

TEST(GrannyNames, TheTablesEndAsTheirUsersExpect) {
  int names = 0;
  // An empty name ends the table, so the count leaves the terminator out and names[117] is the
  // terminator itself, with id -1.
  for (const GrannyNameEntry* entry = GrannyAnimationNames; entry->name[0] != '\0'; ++entry) ++names;
  EXPECT_EQ(names, 117);
  EXPECT_EQ(GrannyAnimationNames[names].id, -1);
  EXPECT_EQ(GrannyAnimationId("walkunarmed"), 0);
  EXPECT_EQ(GrannyAnimationId("sit"), 76);
  EXPECT_EQ(GrannyAnimationId("applaud"), 78);
  EXPECT_EQ(GrannyAnimationId("victory.1"), 101);
  // Ids are not positions in the table: 117 names, yet an id of 118.
  EXPECT_EQ(GrannyAnimationId("stand.jammin"), 118);
  EXPECT_EQ(GrannyAnimationId("Stand"), -1);
  EXPECT_EQ(GrannyAnimationId(""), -1);
  EXPECT_STREQ(GrannyBodyParts[3].name, "HANDS");
  // Here too position and id differ: HANDS stands at index 3 with id 4. The table has 13 parts,
  // and the entry at index 13 closes it with id 0.
  EXPECT_EQ(GrannyBodyParts[3].id, 4);
  EXPECT_STREQ(GrannyBodyParts[12].name, "PELVIS");
  EXPECT_EQ(GrannyBodyParts[13].id, 0);
}

// Each CHARACTER as the registry stores it: under which key, in which hand mode, of which set,
// and with which files; or skipped with the warning.
TEST_F(GrannyRegistry, ReadsEachCharacterUnderItsKey) {
  // The key holds the ID in its low 16 bits and ASSIGN above them. A plain 1400 assigned to 401 is
  // reduced by 1000 and becomes 401 * 65536 + 400 = 26280336, while the same ID with a HAND keeps
  // 1400, so both rows coexist. ASSIGN 0x10190 is 65936, of which the low 16 bits, 400, remain. A
  // hand bone alone gives mode 3; HAND left or right overrides it with 1 or 2, and an unknown word
  // such as "middle" leaves it at 3.
  struct Case {
    const char* element;
    ModelKey key;
    int handMode;
    const char* file;
  } cases[] = {
      {"<ID>1400</ID><ASSIGN>401</ASSIGN><FILE>Items/Robe.GRN</FILE><ANIMSET>1</ANIMSET>", 400 | 401 << 16, 0,
       "base/items/robe.grn"},
      {"<ID>1400</ID><ASSIGN>401</ASSIGN><HAND>left</HAND><ANIMSET>1</ANIMSET>", 1400 | 401 << 16, 1, ""},
      {"<ID>616</ID><ASSIGN>400</ASSIGN><HAND>right</HAND><ANIMSET>1</ANIMSET>", 616 | 400 << 16, 2, ""},
      {"<ID>12</ID><LEFT_HAND_BONE>4</LEFT_HAND_BONE><HAND>right</HAND><ANIMSET>1</ANIMSET>", 12, 2, ""},
      {"<ID>13</ID><RIGHT_HAND_BONE>9</RIGHT_HAND_BONE><HAND>middle</HAND><ANIMSET>3</ANIMSET>", 13, 3, ""},
      {"<ID>14</ID><ASSIGN>0x10190</ASSIGN><ANIMSET>1</ANIMSET>", 14 | 400 << 16, 0, ""},
      {"<ID>15</ID><FILE>m/$Body.grn</FILE><PREFIX>Fe</PREFIX><ANIMSET>1</ANIMSET>", 15, 0, "base/m/febody.grn"},
  };
  std::string definitions;
  // All cases go into one document, so a wrong key would also show up as one character overwriting
  // another.
  for (const Case& c : cases) definitions += std::string("<CHARACTER>") + c.element + "</CHARACTER>";
  EXPECT_EQ(Load(definitions), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    cGrannyModelTD* model = OneFile(c.key);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetHandMode(), c.handMode);
    EXPECT_EQ(model->GetModelFileName(), c.file);
  }
  cGrannyModelTD* person = OneFile(12);
  EXPECT_EQ(person->GetLeftHandBone(), 4);
  // A hand bone that the definition leaves out reads as -1, not 0.
  EXPECT_EQ(person->GetRightHandBone(), -1);
  EXPECT_EQ(person->GetAnimset(), 1);
  EXPECT_EQ(OneFile(13)->GetAnimset(), 3);
  // The set's files: the first of an action, lower-cased after the base path; a TYPE that differs
  // in case is none; an ANIMATION without FILE gives an empty file.
  EXPECT_EQ(person->GetDefaultAnimationFile(), "base/anim/stand.grn");
  EXPECT_EQ(person->GetAnimationFile(0), "base/anim/walk.grn");
  EXPECT_EQ(person->GetAnimationFile(1), "");
  EXPECT_EQ(person->GetAnimationFile(118), "base/anim/jam.grn");
  EXPECT_EQ(OneFile(13)->GetDefaultAnimationFile(), "");
  // Unlike the model and animation files, the texture path keeps its case.
  EXPECT_EQ(registry_->GetTexturePath(), "base/Tex/");
  EXPECT_EQ(GrannyAnimationSetOf(12), 0);  // not the game's registry
}

TEST_F(GrannyRegistry, SkipsACharacterWithoutKeyOrSetAndALaterOneReplacesTheEarlier) {
  // Three CHARACTER elements are refused: 21 names no set, 22 names the undefined set 2, and one
  // has no ID. The two assembled bodies lack a set and an ID. For ID 20 the last definition wins,
  // the opposite of the animation sets, where the first does.
  EXPECT_EQ(Load("<CHARACTER><ID>20</ID><FILE>first.grn</FILE><ANIMSET>1</ANIMSET></CHARACTER>"
                 "<CHARACTER><ID>21</ID><FILE>no set.grn</FILE></CHARACTER>"
                 "<CHARACTER><ID>22</ID><ANIMSET>2</ANIMSET></CHARACTER>"
                 "<CHARACTER><FILE>no id.grn</FILE><ANIMSET>1</ANIMSET></CHARACTER>"
                 "<CHARACTER><ID>1000</ID><ASSIGN>401</ASSIGN><ANIMSET>1</ANIMSET></CHARACTER>"
                 "<CHARACTER><ID>20</ID><FILE>second.grn</FILE><ANIMSET>3</ANIMSET></CHARACTER>"
                 "<CHARACTER_AOS><ID>400</ID></CHARACTER_AOS>"
                 "<CHARACTER_AOS><ANIMSET>1</ANIMSET></CHARACTER_AOS>"),
            "Warning: Invalid Granny Definition\nWarning: Invalid Granny Definition\n"
            "Warning: Invalid Granny Definition\n"
            "Warning: Invalid Granny AOS Definition\nWarning: Invalid Granny AOS Definition\n");
  EXPECT_EQ(OneFile(20)->GetModelFileName(), "base/second.grn");
  EXPECT_FALSE(registry_->HasModel(21));
  EXPECT_FALSE(registry_->HasModel(22));
  EXPECT_FALSE(registry_->HasModel(0));
  EXPECT_TRUE(registry_->HasModel(401u << 16));  // 1000 reduced to 0 under 401 is still a key
}

TEST_F(GrannyRegistry, AssemblesABodyFromItsPartsInTableOrder) {
  // The parts are written in the order pelvis, hands, ears, but are found by their index in the
  // body part table: 12, 3 and 0. An element that the table doesn't know is passed over without a
  // warning.
  EXPECT_EQ(Load("<CHARACTER_AOS><ID>400</ID><ANIMSET>1</ANIMSET><RIGHT_HAND_BONE>3</RIGHT_HAND_BONE>"
                 "<PELVIS>Parts/Pelvis.grn</PELVIS><HANDS>parts/hands.grn</HANDS><EARS>parts/ears.grn</EARS>"
                 "<UNKNOWN>parts/x.grn</UNKNOWN></CHARACTER_AOS>"
                 "<CHARACTER_AOS><ID>7</ID><ASSIGN>401</ASSIGN><ANIMSET>3</ANIMSET></CHARACTER_AOS>"),
            "");
  auto* body = dynamic_cast<cGrannyModelAOS*>(registry_->GetModel(400));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetHandMode(), 3);
  EXPECT_EQ(body->GetRightHandBone(), 3);
  EXPECT_EQ(body->GetAnimset(), 1);
  const struct {
    int index;
    const char* file;
    int handMode;
  } parts[] = {{0, "base/parts/ears.grn", 0}, {3, "base/parts/hands.grn", 3}, {12, "base/parts/pelvis.grn", 0}};
  // Only the hands take over the body's mode 3; the other parts stay plain. The animations of the
  // body's set reach each of these parts.
  for (const auto& part : parts) {
    cGrannyModelTD* model = body->GetPart(part.index);
    ASSERT_NE(model, nullptr) << part.index;
    EXPECT_EQ(model->GetModelFileName(), part.file);
    EXPECT_EQ(model->GetHandMode(), part.handMode);
    EXPECT_EQ(model->GetDefaultAnimationFile(), "base/anim/stand.grn");
    EXPECT_EQ(model->GetAnimationFile(0), "base/anim/walk.grn");
  }
  EXPECT_EQ(body->GetPart(1), nullptr);
  // No reduction by 1000 for assembled bodies.
  EXPECT_NE(dynamic_cast<cGrannyModelAOS*>(registry_->GetModel(7 | 401 << 16)), nullptr);
}

TEST_F(GrannyRegistry, WithoutDefinitionsItStaysEmptyAndMakesNoTextureLoader) {
  // The first text is cut off and doesn't parse; the second is well formed but has another root
  // element, so its CHARACTER must not be read.
  const std::string files[] = {"<GRANNY><CHARACTER>",
                               "<OTHER><CHARACTER><ID>5</ID><ANIMSET>1</ANIMSET></CHARACTER></OTHER>"};
  for (const std::string& text : files) {
    dir_.Write("broken.xml", text);
    testing::internal::CaptureStderr();
    cGrannyLoader registry(dir_.File("broken.xml"), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't load Granny Definitions\n") << text;
    EXPECT_FALSE(registry.HasModel(5));
    EXPECT_EQ(pGrannyTextureLoader, nullptr);
    float time = 0;
    registry.Render(5, 0, time, nullptr, 1, 1, 1, 1, nullptr, nullptr, false);
    EXPECT_EQ(registry.GetDrawCounter(), 1u);  // counted all the same
  }
  // Load was not called in this test, so granny.xml doesn't exist in the fresh scratch directory.
  testing::internal::CaptureStderr();
  cGrannyLoader missing(dir_.File("granny.xml"), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't load Granny Definitions\n");
  EXPECT_EQ(pGrannyTextureLoader, nullptr);
}

// The texture loader lives as long as the registry that made it.
TEST_F(GrannyRegistry, MakesTheTextureLoaderAndDeletesItLast) {
  Load("", false);
  EXPECT_NE(pGrannyTextureLoader, nullptr);
  // Without a TEXTUREPATH the path stays empty; the base path is not put in its place.
  EXPECT_EQ(registry_->GetTexturePath(), "");
  registry_.reset();
  EXPECT_EQ(pGrannyTextureLoader, nullptr);
}

TEST_F(GrannyRegistry, CountsEveryDrawAndDrawsAssembledBodiesOnlyUnderTheirKeysWithAos) {
  Load("");
  auto body = std::make_unique<RecordingModel>();
  // The registry takes ownership below, so the raw pointers are taken before the move and hold
  // only while the registry keeps the models.
  RecordingModel* recorded = body.get();
  registry_->StoreModel(400, std::move(body));
  auto creature = std::make_unique<RecordingModel>();
  RecordingModel* other = creature.get();
  registry_->StoreModel(402, std::move(creature));
  auto oneFile = std::make_unique<RecordingOneFileModel>();
  RecordingOneFileModel* person = oneFile.get();
  registry_->StoreModel(401, std::move(oneFile));

  CoveredParts covered{};
  covered[0] = 1;
  float time = 0.25f;
  registry_->RenderAOS(400, 4, time, nullptr, 1, 1, 1, 1, covered, nullptr, nullptr, false);
  // Stops here if nothing was drawn, as the lines below index the first draw.
  ASSERT_EQ(recorded->draws.size(), 1u);
  EXPECT_EQ(recorded->draws[0].action, 4);
  EXPECT_EQ(recorded->draws[0].counter, 1u);
  EXPECT_EQ(recorded->draws[0].covered, covered);
  EXPECT_FLOAT_EQ(time, 0.5f);  // what the model made of it
  // An assembled body stored under 402 is not drawn, yet the call still raises the counter to 2.
  registry_->RenderAOS(402, 4, time, nullptr, 1, 1, 1, 1, covered, nullptr, nullptr, false);
  EXPECT_TRUE(other->draws.empty());
  registry_->RenderAOS(401, 4, time, nullptr, 1, 1, 1, 1, covered, nullptr, nullptr, false);
  EXPECT_EQ(person->actions, std::vector<int>{4});  // drawn whole
  AOS = 0;
  // With AOS off the body under 400 is left out as well, but this is the fourth counted call;
  // Render below ignores the switch and draws it as the fifth.
  registry_->RenderAOS(400, 4, time, nullptr, 1, 1, 1, 1, covered, nullptr, nullptr, false);
  EXPECT_EQ(recorded->draws.size(), 1u);
  registry_->Render(400, 2, time, nullptr, 1, 1, 1, 1, nullptr, nullptr, false);
  ASSERT_EQ(recorded->draws.size(), 2u);
  EXPECT_EQ(recorded->draws[1].counter, 5u);
  EXPECT_EQ(registry_->GetDrawCounter(), 5u);
  // Last drawn at 5 and asked at 8, hence 3.
  EXPECT_EQ(recorded->GetFramesSinceRender(registry_->GetDrawCounter() + 3), 3u);
}

// A server's action 1 is animation 4 of a creature of set 3, and animation 0 of people.
TEST_F(GrannyRegistry, ACharactersActionsFollowTheAnimationSetOfItsBodysModel) {
  Load("<CHARACTER><ID>225</ID><ANIMSET>3</ANIMSET></CHARACTER>");
  cCharacter character(1);
  character.SetBody(225);
  character.SetAnimation(1, 1);
  EXPECT_EQ(character.forcedAnimation, 0);  // no registry: people
  pGrannyLoader = registry_.get();
  character.SetAnimation(1, 1);
  EXPECT_EQ(character.forcedAnimation, 4);
  EXPECT_EQ(GrannyAnimationSetOf(226), 0);
  // The global doesn't own the registry. It has to be cleared before the fixture destroys it, or
  // later tests would follow a dangling pointer; the checks above are all EXPECTs, so this line is
  // reached even when one fails.
  pGrannyLoader = nullptr;
}

}  // namespace
