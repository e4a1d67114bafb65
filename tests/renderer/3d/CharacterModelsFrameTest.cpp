// Characters drawn as their models in a frame of the demo world: the people dressed and armed,
// assembled from parts or of one file, the creatures with their model information; probes at
// the projected places of the models' parts, and screenshots under build/screenshots.

#include <cmath>

#include "ConnectedWorldFrame.h"
#include "datawriter/DemoCharacters.h"
#include "datawriter/DemoModels.h"
#include "granny/GrannyLoader.h"
#include "loaders/HueLoader.h"

namespace {

using datawriter::DemoCharacters;
using datawriter::DemoItem;
using datawriter::DemoModels;
using datawriter::DemoWorld;

constexpr int kYardZ = 12;
// The camera at its first yaw (225) sees the front of a character facing south-east.
constexpr float kFacingTheCamera = 135;
constexpr float kPi = 3.14159265f;
constexpr int kStand = 4;
// A body that no definition names.
constexpr uint16_t kNoModel = 999;

uint32_t Rgb(uint32_t rgba) { return rgba >> 8; }

// What a point of a character's model looks like where it is drawn: (x, y, z) in model units,
// with the model's scales.
struct ModelPoint {
  float x, y, z;
};

class CharacterModelsFrame : public ConnectedWorldFrame {
 protected:
  void SetUp() override {
    ConnectedWorldFrame::SetUp();
    if (!window_) return;
    Connect();
    pCamera.zoom = -1;  // close enough for the parts of a person to be told apart
    pCamera.changed = true;
  }
  void TearDown() override {
    AOS = 1;
    ConnectedWorldFrame::TearDown();
  }

  cCharacter* Place(uint32_t serial, int dx, int dy, uint16_t body) {
    cCharacter* character =
        pCharacterList.Add(serial, float(DemoWorld::kStartX + dx), float(DemoWorld::kStartY + dy), kYardZ, body);
    character->facing = kFacingTheCamera;
    character->animation = character->previousAnimation = kStand;
    return character;
  }
  // The player at the start, in everything the demo's people wear and hold.
  cCharacter* Dressed() {
    cCharacter* player = Place(kPlayer, 0, 0, DemoCharacters::kMale);
    uint32_t serial = 0x40000001;
    for (const DemoItem& item : DemoCharacters::kOutfit) {
      cEquipEntry* entry = player->AddEquip(item.layer);
      entry->serial = serial++;
      entry->animationId = item.model;
      entry->itemId = item.tile;
    }
    return player;
  }
  void Draw(const std::string& screenshot) {
    drawsBefore_ = pGrannyLoader->GetDrawCounter();
    testing::internal::CaptureStderr();
    renderer_->DrawFrame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // every model file loads without a line
    window_->SaveScreenshot(screenshot);
  }

  // The pixel of a point of the character's model, placed by the renderer's model matrix.
  uint32_t PixelAt(const cCharacter& character, float scale, ModelPoint point) const {
    const float angle = -character.facing * kPi / 180;
    const float x = point.x * std::cos(angle) - point.y * std::sin(angle);
    const float y = point.x * std::sin(angle) + point.y * std::cos(angle);
    int px = 0, py = 0;
    EXPECT_TRUE(PixelOf(character.x - scale * (x - 0.5f), character.y + scale * (y + 0.5f),
                        character.z + scale * point.z * 10, px, py));
    return window_->Pixel(px, py);
  }
  // Whether the model was drawn in the last frame.
  bool Drawn(cGrannyModel* model) const {
    const uint32_t now = pGrannyLoader->GetDrawCounter();
    return model && model->GetFramesSinceRender(now) < now - drawsBefore_;
  }
  bool Drawn(uint16_t model, uint16_t body) const { return Drawn(pGrannyLoader->GetModel(MakeModelKey(model, body))); }

  // Points of the demo's people, facing -y: the front of the face, of the chest (the shirt's
  // front lies 0.01 before the body's) and of the thighs, the top of the hat, the sword's blade
  // in the right hand and the shield on the left arm.
  static constexpr ModelPoint kFace = {0, -0.11f, 1.6f};
  static constexpr ModelPoint kChest = {0, -0.11f, 1.3f};
  static constexpr ModelPoint kHatTop = {0, 0, 1.9f};
  static constexpr ModelPoint kBlade = {-0.22f, -0.55f, 0.86f};
  static constexpr ModelPoint kShin = {-0.1f, -0.075f, 0.3f};
  const float kPeopleScale = DemoCharacters::kScaleFactor;
  uint32_t drawsBefore_ = 0;
};

TEST_F(CharacterModelsFrame, ThePlayerIsDrawnAssembledAndDressedWithTheCoveredPartsLeftOut) {
  cCharacter* player = Dressed();
  Draw("characters_assembled");
  EXPECT_TRUE(ColourNear(PixelAt(*player, kPeopleScale, kFace), Rgb(DemoModels::kSkin), 8));
  EXPECT_TRUE(ColourNear(PixelAt(*player, kPeopleScale, kChest), Rgb(DemoModels::kShirt), 8));
  EXPECT_TRUE(ColourNear(PixelAt(*player, kPeopleScale, kHatTop), Rgb(DemoModels::kHat), 8));
  EXPECT_TRUE(ColourNear(PixelAt(*player, kPeopleScale, kBlade), Rgb(DemoModels::kSword), 8));
  // The boots put the breeches in place of the trousers: the boots' colour at the shin.
  EXPECT_TRUE(ColourNear(PixelAt(*player, kPeopleScale, kShin), Rgb(DemoModels::kBoots), 8));

  auto* body = dynamic_cast<cGrannyModelAOS*>(pGrannyLoader->GetModel(DemoCharacters::kMale));
  ASSERT_NE(body, nullptr);
  const struct {
    int part;
    bool drawn;
  } parts[] = {{1, true},  {2, false}, {3, true},   {4, false}, {5, false},
               {8, false}, {9, false}, {10, false}, {11, true}, {12, false}};
  for (const auto& part : parts) EXPECT_EQ(Drawn(body->GetPart(part.part)), part.drawn) << "part " << part.part;
  EXPECT_FALSE(Drawn(DemoCharacters::kHair.model, DemoCharacters::kMale));  // the hat hides it
  EXPECT_FALSE(Drawn(DemoCharacters::kTrousers.model, DemoCharacters::kMale));
  EXPECT_TRUE(Drawn(DemoCharacters::kBreechesModel, DemoCharacters::kMale));
  EXPECT_TRUE(Drawn(DemoCharacters::kShirt.model, DemoCharacters::kMale));

  // Without the hat the hair is there again, and the crown under it.
  player->RemoveEquip(DemoCharacters::kHat.layer);
  Draw("characters_assembled_hair");
  EXPECT_TRUE(Drawn(DemoCharacters::kHair.model, DemoCharacters::kMale));
  EXPECT_TRUE(Drawn(body->GetPart(4)));
  EXPECT_TRUE(ColourNear(PixelAt(*player, kPeopleScale, {0, 0, 1.82f}), Rgb(DemoModels::kHair), 8));
}

// Without AOS the body is the one file: the shirt and the boots cover nothing, and only their
// being drawn in front of the body shows them; wound the wrong way, the body's far side would
// show through them.
TEST_F(CharacterModelsFrame, WithoutAosThePlayerIsItsOneFileBody) {
  AOS = 0;
  testing::internal::CaptureStderr();
  pGame.Init();  // again: the registry of xml/granny.xml
  testing::internal::GetCapturedStderr();
  pGame.OnEnterWorld();
  renderer_ = static_cast<Renderer3D*>(pGame.GetRenderer());
  pCamera.zoom = -1;
  Connect();
  cCharacter* player = Dressed();
  Draw("characters_one_file");
  ASSERT_NE(dynamic_cast<cGrannyModelTD*>(pGrannyLoader->GetModel(DemoCharacters::kMale)), nullptr);
  EXPECT_TRUE(ColourNear(PixelAt(*player, kPeopleScale, kFace), Rgb(DemoModels::kSkin), 8));
  EXPECT_TRUE(ColourNear(PixelAt(*player, kPeopleScale, kChest), Rgb(DemoModels::kShirt), 8));
  EXPECT_TRUE(ColourNear(PixelAt(*player, kPeopleScale, kHatTop), Rgb(DemoModels::kHat), 8));
  EXPECT_TRUE(ColourNear(PixelAt(*player, kPeopleScale, kBlade), Rgb(DemoModels::kSword), 8));
  EXPECT_TRUE(Drawn(DemoCharacters::kHair.model, DemoCharacters::kMale));
  EXPECT_TRUE(Drawn(DemoCharacters::kTrousers.model, DemoCharacters::kMale));
}

TEST_F(CharacterModelsFrame, CreaturesAreDrawnWithTheirModelInformation) {
  pCamera.zoom = 1;
  cCharacter* beast = Place(2, -1, 0, DemoCharacters::kBeast);
  beast->facing = kFacingTheCamera + 90;  // side on, so that only the ground lies behind its head
  cCharacter* serpent = Place(3, 0, 1, kNoModel);
  cCharacter* pale = Place(4, 1, -1, DemoCharacters::kPaleBeast);
  pale->hue = 33;  // the default hue wins over the character's
  // What lies behind the serpent, before it is there.
  const ModelPoint serpentBack = {0, -0.3f, 0.18f};
  renderer_->DrawFrame();
  const uint32_t ground = PixelAt(*serpent, 1, serpentBack);
  serpent->body = DemoCharacters::kSerpent;
  Draw("characters_creatures");

  // The beast's head reaches to its scaled height, and no further.
  const float beastScale = DemoCharacters::kBeastScale;
  EXPECT_TRUE(ColourNear(PixelAt(*beast, beastScale, {0, -0.5f, 0.86f}), Rgb(DemoModels::kHide), 8));
  EXPECT_FALSE(ColourNear(PixelAt(*beast, beastScale, {0, -0.5f, 0.98f}), Rgb(DemoModels::kHide), 24));

  const float alpha = DemoCharacters::kSerpentAlpha / 255.0f;
  uint32_t blended = 0;
  for (int shift : {16, 8, 0}) {
    const float scales = float(Rgb(DemoModels::kScales) >> shift & 0xFF), behind = float(ground >> (shift + 8) & 0xFF);
    blended |= uint32_t(std::lround(scales * alpha + behind * (1 - alpha))) << shift;
  }
  EXPECT_TRUE(ColourNear(PixelAt(*serpent, 1, serpentBack), blended, 8));

  float red = 0, green = 0, blue = 0;
  pHueLoader.GetRGBHue(DemoCharacters::kPaleBeastHue, red, green, blue);
  const uint32_t hide = Rgb(DemoModels::kHide);
  const uint32_t hued = uint32_t(std::lround((hide >> 16) * red)) << 16 |
                        uint32_t(std::lround((hide >> 8 & 0xFF) * green)) << 8 |
                        uint32_t(std::lround((hide & 0xFF) * blue));
  EXPECT_TRUE(ColourNear(PixelAt(*pale, 1, {0, 0, 0.8f}), hued, 8));
  EXPECT_FALSE(pGrannyLoader->HasModel(DemoCharacters::kPaleBeast));
}

}  // namespace
