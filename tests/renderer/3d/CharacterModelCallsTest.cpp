// What the character pass asks of the character-model registry: recording models stand under
// the keys it draws, in a frame of the demo world with its stitch definitions and model
// information.

#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "ConnectedWorldFrame.h"
#include "datawriter/DemoCharacters.h"
#include "granny/GrannyLoader.h"
#include "loaders/HueLoader.h"
#include "loaders/StitchinLoader.h"

namespace {

using datawriter::DemoCharacters;
using Matrix = std::array<float, 16>;

constexpr uint16_t kMale = DemoCharacters::kMale;
// Gloves, which cover the hands and the face (a definition of this test's own).
constexpr uint16_t kGloves = 700;
// The mount is worn as an item: its equipment entry has model 0, and the body to draw has to be
// found from the item number.
constexpr uint16_t kHorseItem = 16030, kHorseBody = 190;
constexpr int kStand = 4;

// One Render call as the model received it, together with the covered parts and the GL modelview
// matrix in force at that moment.
struct Call {
  ModelKey key;
  int action;
  float time;
  float red, green, blue, alpha;
  bool last;
  CoveredParts covered;
  Matrix modelview;
  // Whether a hand pointer was passed at all; without it the matrix below stays all zero.
  bool leftGiven, rightGiven;
  Matrix left, right;
};

// Column-major as GL stores it, so the translation sits in elements 12 to 14.
Matrix Translation(float x, float y, float z) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}; }

// Computes a * b for column-major matrices, so b acts on a point first. The sum relies on product
// starting at zero.
Matrix Product(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      for (int k = 0; k < 4; ++k) product[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    }
  }
  return product;
}

// The length of a column's first three elements is the scale along that axis, whatever rotation is
// mixed in.
float ColumnLength(const Matrix& m, int column) {
  return std::sqrt(m[column * 4] * m[column * 4] + m[column * 4 + 1] * m[column * 4 + 1] +
                   m[column * 4 + 2] * m[column * 4 + 2]);
}

// Records every draw; a body reports its hands and moves the time on.
class Recorder : public cGrannyModelAOS {
 public:
  // The recorder keeps a reference to the fixture's list, so it must not be drawn after that list
  // is gone. The base class gets empty names because Render is replaced here and loads nothing.
  Recorder(ModelKey key, std::vector<Call>& calls, bool body)
      : cGrannyModelAOS("", ""), key_(key), calls_(calls), body_(body) {}
  void Render(int action, uint32_t counter, float& time, float* left, float* right, cCharacterLight*, float red,
              float green, float blue, float alpha, bool last) override {
    // The arguments are copied before a body overwrites the time and the hands below, so the
    // record shows what the renderer passed in.
    Call call{
        key_, action, time, red, green, blue, alpha, last, GetCoveredParts(), {}, left != nullptr, right != nullptr,
        {},   {}};
    glGetFloatv(GL_MODELVIEW_MATRIX, call.modelview.data());
    if (left) std::copy_n(left, 16, call.left.data());
    if (right) std::copy_n(right, 16, call.right.data());
    calls_.push_back(call);
    // Equipment leaves the time and the hands alone; what it receives is therefore what the body
    // made of them.
    if (!body_) return;
    time = kTimeAfterBody;
    // The hands are reported relative to the body, with distinct offsets so that a swapped left
    // and right would show in the comparison.
    if (left) std::copy_n(Translation(1, 2, 3).data(), 16, left);
    if (right) std::copy_n(Translation(4, 5, 6).data(), 16, right);
  }
  static constexpr float kTimeAfterBody = 0.75f;

 private:
  ModelKey key_;
  std::vector<Call>& calls_;
  bool body_;
};

class CharacterModelCalls : public ConnectedWorldFrame {
 protected:
  // The base set-up comes first because it provides the game's registry, which is remembered here
  // and then replaced by one filled with recorders. Without a window nothing further is prepared.
  void SetUp() override {
    ConnectedWorldFrame::SetUp();
    if (!window_) return;
    Connect();
    game_ = pGrannyLoader;
    // Whatever the constructor writes to standard error about its definitions is kept out of the
    // test's output.
    testing::internal::CaptureStderr();
    registry_ = std::make_unique<cGrannyLoader>("no definitions", "");
    testing::internal::GetCapturedStderr();
    // Bodies are stored with 0 as the second half of the key, so a body's key is just its number;
    // equipment is stored with the male body as its second half.
    for (uint16_t body : {kMale, uint16_t(402), DemoCharacters::kBeast, DemoCharacters::kSerpent, kHorseBody})
      Store(body, 0, true);
    for (const datawriter::DemoItem& item : DemoCharacters::kItems) Store(item.model, kMale, false);
    Store(DemoCharacters::kBreechesModel, kMale, false);
    Store(kGloves, kMale, false);
    pGrannyLoader = registry_.get();
    // Read in addition to the demo's own definitions, so that one worn piece claims parts that the
    // others do not.
    std::istringstream gloves("# 700\ncovers HANDS FACE\n# enddef\n");
    pStitchinLoader.Read(gloves);
  }
  void TearDown() override {
    // The game's registry goes back before this one is destroyed, so the global pointer does not
    // outlive its target, and before the base class tears the world down.
    pGrannyLoader = game_;
    registry_.reset();
    AOS = 1;
    ConnectedWorldFrame::TearDown();
  }

  // The same key goes to the registry and to the recorder, so a recorded key tells which entry the
  // renderer looked up.
  void Store(uint16_t model, uint16_t body, bool isBody) {
    registry_->StoreModel(MakeModelKey(model, body),
                          std::make_unique<Recorder>(MakeModelKey(model, body), calls_, isBody));
  }
  cCharacter* Place(uint32_t serial, uint16_t body) {
    cCharacter* character =
        pCharacterList.Add(serial, datawriter::DemoWorld::kStartX, datawriter::DemoWorld::kStartY, 12, body);
    // Both animations start out equal, so a test can change one of them and see which the renderer
    // picks.
    character->animation = character->previousAnimation = kStand;
    return character;
  }
  static void Wear(cCharacter& character, int layer, uint16_t model, uint16_t hue, uint16_t tile = 0) {
    cEquipEntry* entry = character.AddEquip(layer);
    entry->animationId = model;
    entry->hue = hue;
    entry->itemId = tile;
  }
  std::vector<ModelKey> Keys() const {
    std::vector<ModelKey> keys;
    for (const Call& call : calls_) keys.push_back(call.key);
    return keys;
  }
  static std::array<float, 3> HueColour(int hue) {
    std::array<float, 3> colour{};
    pHueLoader.GetRGBHue(hue, colour[0], colour[1], colour[2]);
    return colour;
  }
  // Clearing first means calls_ describes the latest frame alone, in drawing order.
  void Draw() {
    calls_.clear();
    testing::internal::CaptureStdout();
    renderer_->DrawFrame();
    testing::internal::GetCapturedStdout();
  }

  cGrannyLoader* game_ = nullptr;
  std::unique_ptr<cGrannyLoader> registry_;
  std::vector<Call> calls_;
};

TEST_F(CharacterModelCalls, AnAssembledBodyItsEquipmentAndItsMountInOrder) {
  cCharacter* player = Place(kPlayer, kMale);
  player->hue = 90;
  player->animationTime = 0.2f;
  Wear(*player, DemoCharacters::kSword.layer, DemoCharacters::kSword.model, 10);
  Wear(*player, DemoCharacters::kBoots.layer, DemoCharacters::kBoots.model, 0);
  Wear(*player, DemoCharacters::kTrousers.layer, DemoCharacters::kTrousers.model, 0);
  Wear(*player, DemoCharacters::kShirt.layer, DemoCharacters::kShirt.model, 20);
  Wear(*player, DemoCharacters::kHat.layer, DemoCharacters::kHat.model, 0);
  Wear(*player, 7, kGloves, 0);
  Wear(*player, DemoCharacters::kHair.layer, DemoCharacters::kHair.model, 0);
  // The model stays 0 and the item number identifies the horse; the hue 30 is expected on the
  // horse's body.
  Wear(*player, cCharacter::kMountLayer, 0, 30, kHorseItem);
  Draw();

  const ModelKey male = uint32_t(kMale) << 16;
  // Seven pieces and the mount are worn, but eight calls come out, the body included: the hair is
  // left out, and the breeches stand in for the trousers.
  EXPECT_EQ(Keys(),
            (std::vector<ModelKey>{kMale, DemoCharacters::kSword.model | male, DemoCharacters::kBoots.model | male,
                                   DemoCharacters::kBreechesModel | male, DemoCharacters::kShirt.model | male,
                                   DemoCharacters::kHat.model | male, kGloves | male, kHorseBody}));
  ASSERT_EQ(calls_.size(), 8u);
  const Call& body = calls_[0];
  // Feet, face, crown, lower legs, upper torso, torso, upper arms, upper legs, pelvis; never the hands.
  CoveredParts covered{};
  // The gloves' definition names both HANDS and FACE, yet the hands must not be marked as covered:
  // they are still drawn with the body.
  for (int part : {1, 2, 4, 5, 7, 8, 9, 10, 12}) covered[size_t(part)] = 1;
  EXPECT_EQ(body.covered, covered);
  EXPECT_EQ(body.action, kStand);
  // 0.2 + 0.1 = 0.3.
  EXPECT_FLOAT_EQ(body.time, 0.3f);  // its clock and the frame's tenth of a second
  EXPECT_EQ((std::array<float, 3>{body.red, body.green, body.blue}), HueColour(90));
  EXPECT_FLOAT_EQ(body.alpha, 1);
  EXPECT_FALSE(body.last);
  // The scale factor on all three axes.
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(ColumnLength(body.modelview, axis), DemoCharacters::kScaleFactor, 1e-4f);
  ASSERT_TRUE(body.leftGiven && body.rightGiven);
  // A translation by zero is the identity matrix: each hand starts there, and the body overwrites
  // it.
  EXPECT_EQ(body.left, Translation(0, 0, 0));
  EXPECT_EQ(body.right, Translation(0, 0, 0));

  // What the body made of the time and of its hands reaches everything after it.
  const Matrix left = Product(body.modelview, Translation(1, 2, 3)),
               right = Product(body.modelview, Translation(4, 5, 6));
  for (size_t i = 1; i < calls_.size(); ++i) {
    SCOPED_TRACE(calls_[i].key);
    EXPECT_FLOAT_EQ(calls_[i].time, Recorder::kTimeAfterBody);
    EXPECT_EQ(calls_[i].modelview, body.modelview);
    for (int e = 0; e < 16; ++e) {
      EXPECT_NEAR(calls_[i].left[size_t(e)], left[size_t(e)], 1e-4f);
      EXPECT_NEAR(calls_[i].right[size_t(e)], right[size_t(e)], 1e-4f);
    }
  }
  // The time the body left behind is stored in the character, so the next frame continues from
  // 0.75 and not from 0.3.
  EXPECT_FLOAT_EQ(player->animationTime, Recorder::kTimeAfterBody);
  EXPECT_EQ((std::array<float, 3>{calls_[1].red, calls_[1].green, calls_[1].blue}), HueColour(10));
  EXPECT_EQ((std::array<float, 3>{calls_[4].red, calls_[4].green, calls_[4].blue}), HueColour(20));
  // The mount's action is chosen from the rider's state: 4 while standing, and below 0 while
  // walking and 2 while running.
  EXPECT_EQ(calls_[7].action, 4);
  EXPECT_EQ((std::array<float, 3>{calls_[7].red, calls_[7].green, calls_[7].blue}), HueColour(30));

  // The mount walks and runs with its rider.
  player->moving = true;
  Draw();
  EXPECT_EQ(calls_.back().action, 0);
  // Running is a bit combined with the direction; moving stays true from the step before.
  player->direction |= cCharacter::kRunning;
  Draw();
  EXPECT_EQ(calls_.back().action, 2);

  // Without AOS the body is drawn whole, and nothing is stitched.
  AOS = 0;
  // The rider stands again, though the running bit is still set. All eight worn things are now
  // drawn after the body, the trousers and the hair among them.
  player->moving = false;
  Draw();
  EXPECT_EQ(Keys(), (std::vector<ModelKey>{kMale, DemoCharacters::kSword.model | male,
                                           DemoCharacters::kBoots.model | male, DemoCharacters::kTrousers.model | male,
                                           DemoCharacters::kShirt.model | male, DemoCharacters::kHat.model | male,
                                           kGloves | male, DemoCharacters::kHair.model | male, kHorseBody}));
}

// Per body: which model is drawn, with which alpha, scale and colour.
TEST_F(CharacterModelCalls, TheModelInformationAndTheGhostsTuneTheBody) {
  struct Case {
    uint16_t body;
    ModelKey drawn;
    float alpha;
    float scale;
    int hue;
  } cases[] = {
      {402, 402, 0.4f, DemoCharacters::kScaleFactor, 5},
      {DemoCharacters::kBeast, DemoCharacters::kBeast, 1, DemoCharacters::kBeastScale, 5},
      {DemoCharacters::kSerpent, DemoCharacters::kSerpent, DemoCharacters::kSerpentAlpha / 255.0f, 1, 5},
      {DemoCharacters::kPaleBeast, DemoCharacters::kBeast, 1, 1, DemoCharacters::kPaleBeastHue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // The previous case's character has to go, or the frame would hold more than the single call
    // expected below.
    pCharacterList.Clear();
    Place(3, c.body)->hue = 5;
    Draw();
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].key, c.drawn);
    EXPECT_FLOAT_EQ(calls_[0].alpha, c.alpha);
    EXPECT_NEAR(ColumnLength(calls_[0].modelview, 2), c.scale, 1e-4f);
    EXPECT_EQ((std::array<float, 3>{calls_[0].red, calls_[0].green, calls_[0].blue}), HueColour(c.hue));
  }
}

// The attack target is drawn in its notoriety: body, equipment and mount in the name hue, a
// body's default hue still over it.
TEST_F(CharacterModelCalls, TheAttackTargetIsDrawnInItsNameHue) {
  cCharacter* player = Place(kPlayer, kMale);
  player->hue = 90;
  player->nameHue = 38;
  Wear(*player, DemoCharacters::kShirt.layer, DemoCharacters::kShirt.model, 20);
  Wear(*player, cCharacter::kMountLayer, 0, 30, kHorseItem);
  cCharacter* pale = Place(3, DemoCharacters::kPaleBeast);
  pale->nameHue = 38;
  // Draws a frame and keeps one colour per model key. A later call with the same key would
  // overwrite the earlier one, so the characters here use different models.
  auto hues = [&] {
    Draw();
    std::map<ModelKey, std::array<float, 3>> colours;
    for (const Call& call : calls_) colours[call.key] = {call.red, call.green, call.blue};
    return colours;
  };
  const ModelKey shirt = DemoCharacters::kShirt.model | uint32_t(kMale) << 16;
  std::map<ModelKey, std::array<float, 3>> drawn = hues();
  EXPECT_EQ(drawn[kMale], HueColour(90));
  EXPECT_EQ(drawn[shirt], HueColour(20));
  EXPECT_EQ(drawn[kHorseBody], HueColour(30));

  EXPECT_EQ(drawn[DemoCharacters::kBeast], HueColour(DemoCharacters::kPaleBeastHue));

  pClient->attackTarget = 3;
  // As the target, the pale beast has 38 as its name hue, but its default hue still decides.
  EXPECT_EQ(hues()[DemoCharacters::kBeast], HueColour(DemoCharacters::kPaleBeastHue));
  pClient->attackTarget = kPlayer;
  drawn = hues();
  // The name hue replaces 90, 20 and 30 alike, on the body, the shirt and the horse.
  EXPECT_EQ(drawn[kMale], HueColour(38));
  EXPECT_EQ(drawn[shirt], HueColour(38));
  EXPECT_EQ(drawn[kHorseBody], HueColour(38));
}

TEST_F(CharacterModelCalls, TheActionIsTheBlendedOneOrTheCorpsesAndWithoutARegistryNothingIsAsked) {
  cCharacter* character = Place(3, DemoCharacters::kBeast);
  character->animation = 1;
  // At exactly blendUntil the blend still counts as running, so the previous animation is drawn;
  // one tick later the new one, 1, takes over.
  character->blendUntil = kStartTick;  // not yet past
  Draw();
  EXPECT_EQ(calls_.at(0).action, kStand);
  clock_.Advance(1);
  Draw();
  EXPECT_EQ(calls_.at(0).action, 1);
  // Being a corpse overrides the animation 1 that is still set, and the model is told through
  // last.
  character->corpse = true;
  Draw();
  EXPECT_EQ(calls_.at(0).action, cCharacter::kCorpseAnimation);
  EXPECT_TRUE(calls_[0].last);

  // TearDown puts the game's registry back, so the null pointer does not reach the next test.
  pGrannyLoader = nullptr;
  character->animationTime = 0;
  // 40 ticks are 40 milliseconds, which gives the 0.04 seconds checked below.
  clock_.Advance(40);
  Draw();
  EXPECT_TRUE(calls_.empty());
  EXPECT_FLOAT_EQ(character->animationTime, 0.04f);  // the clock goes on all the same
}

}  // namespace
