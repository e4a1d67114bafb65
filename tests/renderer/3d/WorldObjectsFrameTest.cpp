// World items and characters in a frame of the demo world: where they are drawn, which of them
// are drawn at all, picking them, and the camera following the player; a network client on the
// network tests' fake transport stands for the server's connection.

#include "WorldFrame.h"

#include <vector>

#include "SDLEvent.h"
#include "datawriter/DemoStaticModels.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetTestSupport.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/3d/SceneMaker.h"

namespace {

// The demo's chest: a wooden box half a cell (5 z units) high.
constexpr uint16_t kItemTile = datawriter::DemoWorld::kChest;
const uint32_t kChestColour = datawriter::DemoStaticTextureColor(datawriter::DemoStaticTexture::kWood);
constexpr float kChestCorner[2] = {0.15f, 0.25f};
constexpr uint32_t kPlayer = 0x1234;
// Cells of the flat yard around the start, at its height.
constexpr int kYardZ = 12;
constexpr int kItemX = 95, kItemY = 116;
constexpr int kShadowX = 91, kShadowY = 116;

class WorldObjectsFrame : public WorldFrame {
 protected:
  void TearDown() override {
    ReplaceClient(nullptr);
    DeleteRetiredClients();
    pDynamicObjectList.Clear();
    pCharacterList.Clear();
    cameraFirstPerson = false;
    PERSPECTIVE = 0;
    WorldFrame::TearDown();
  }

  // A client whose player is the character of the serial.
  void Connect() {
    testing::internal::CaptureStdout();
    ReplaceClient(new cClient(nettest::RecordError));
    testing::internal::GetCapturedStdout();
    pClient->SetPlayerSerial(kPlayer);
  }
  cDynamicObject* PlaceItem(uint32_t serial, int x, int y) {
    return pDynamicObjectList.AddWorldItem(serial, kItemTile, 0, x, y, kYardZ, 1, 0, 0, 0);
  }
  // The window pixel of the middle of a cell at a height, y downward as the mouse gives it.
  void MouseAt(float x, float y, float z, int& mouseX, int& mouseY) const {
    int px = 0, py = 0;
    ASSERT_TRUE(PixelOf(x, y, z, px, py));
    mouseX = px, mouseY = HEIGHT - 1 - py;
  }
  uint32_t PixelAt(float x, float y, float z) const {
    int px = 0, py = 0;
    EXPECT_TRUE(PixelOf(x, y, z, px, py));
    return window_->Pixel(px, py);
  }
  static void ExpectCameraAt(float x, float y, float z) {
    float cameraX = 0, cameraY = 0, cameraZ = 0;
    pCamera.GetPosition(cameraX, cameraY, cameraZ);
    EXPECT_FLOAT_EQ(cameraX, x);
    EXPECT_FLOAT_EQ(cameraY, y);
    EXPECT_FLOAT_EQ(cameraZ, z);
  }
  // The vertices in the scene buffer at a drawn point.
  int VerticesAt(float x, float y, float z) const {
    int found = 0;
    for (int i = 0; i < pSceneMaker.VertexCount(); ++i) {
      const SceneVertex& v = pSceneMaker.Vertices()[i];
      if (std::fabs(v.x - x) < 1e-4f && std::fabs(v.y - y) < 1e-4f && std::fabs(v.z - z) < 1e-4f) ++found;
    }
    return found;
  }

  nettest::SettingsGuard settings_;
  nettest::FakeNetwork network_;
};

TEST_F(WorldObjectsFrame, DrawsAndPicksAnItemAtItsCellOnlyWhileItLiesInTheWorld) {
  cDynamicObject* item = PlaceItem(7, kItemX, kItemY);
  renderer_->DrawFrame();
  window_->SaveScreenshot("world_objects_item");
  const float top = kYardZ + 5;
  const float x0 = kItemX + kChestCorner[0], y0 = kItemY + kChestCorner[1], x1 = kItemX + 0.85f, y1 = kItemY + 0.75f;
  EXPECT_TRUE(LitByCorners(PixelAt(kItemX + 0.5f, kItemY + 0.5f, top), kChestColour,
                           {{x0, y0, top}, {x1, y0, top}, {x0, y1, top}, {x1, y1, top}}, 6));
  const float drawnX = float(kItemX - 8 * pCamera.blockX) + kChestCorner[0];
  const float drawnY = float(kItemY - 8 * pCamera.blockY) + kChestCorner[1];
  EXPECT_GT(VerticesAt(drawnX, drawnY, kYardZ * 0.1f + 0.5f), 0);  // a corner of the chest's lid
  int mouseX = 0, mouseY = 0;
  MouseAt(kItemX + 0.5f, kItemY + 0.5f, top, mouseX, mouseY);
  cDynamicObject* picked = nullptr;
  renderer_->PickObject(mouseX, mouseY, &picked, nullptr);
  EXPECT_EQ(picked, item);

  item->kind = cDynamicObject::kInContainer;  // a backpack's content keeps coordinates like these
  renderer_->DrawFrame();
  EXPECT_FALSE(ColourNear(PixelAt(kItemX + 0.5f, kItemY + 0.5f, top), kChestColour, 12));
  EXPECT_EQ(VerticesAt(drawnX, drawnY, kYardZ * 0.1f + 0.5f), 0);
  renderer_->PickObject(mouseX, mouseY, &picked, nullptr);
  EXPECT_EQ(picked, nullptr);
}

TEST_F(WorldObjectsFrame, DrawsTheDraggedItemWhereItWouldBeDropped) {
  renderer_->SetPreview(kItemTile, kItemX, kItemY, kYardZ);
  renderer_->DrawFrame();
  EXPECT_TRUE(ColourNear(PixelAt(kItemX + 0.5f, kItemY + 0.5f, kYardZ + 5), kChestColour, 12));
  renderer_->SetPreview(0, kItemX, kItemY, kYardZ);
  renderer_->DrawFrame();
  EXPECT_FALSE(ColourNear(PixelAt(kItemX + 0.5f, kItemY + 0.5f, kYardZ + 5), kChestColour, 12));
}

TEST_F(WorldObjectsFrame, ACharactersShadowDarkensItsCellOnlyWhileAClientIsThere) {
  pCharacterList.Add(3, kShadowX, kShadowY, kYardZ, 400);
  renderer_->DrawFrame();
  const uint32_t ground = PixelAt(kShadowX + 0.5f, kShadowY + 0.5f, kYardZ);
  EXPECT_EQ(pCharacterList.Get(3)->animationTick, 0u);  // not drawn

  Connect();
  renderer_->DrawFrame();
  window_->SaveScreenshot("world_objects_shadow");
  const uint32_t shaded = PixelAt(kShadowX + 0.5f, kShadowY + 0.5f, kYardZ);
  const uint32_t halved = uint32_t(testsupport::Red(ground) / 2) << 16 | uint32_t(testsupport::Green(ground) / 2) << 8 |
                          uint32_t(testsupport::Blue(ground) / 2);
  EXPECT_TRUE(ColourNear(shaded, halved, 3)) << std::hex << ground;
  EXPECT_EQ(pCharacterList.Get(3)->animationTick, kStartTick);
}

TEST_F(WorldObjectsFrame, DrawsTheCharactersOfTheViewRangeBothEdgesIncluded) {
  Connect();
  pGame.SetPosition(4, 4, 0);  // camera block 0, 0: cells -64 to 64
  ASSERT_EQ(renderer_->GetViewDistance(), 8);
  struct Case {
    float x, y;
    bool drawn;
  } cases[] = {
      {63.6f, 4, true}, {64.6f, 4, false}, {4, 63.6f, true},     {4, 64.6f, false},
      {-64.6f, 4, true}, {-65.6f, 4, false}, {4, -64.6f, true},  {4, -65.6f, false},
  };
  uint32_t serial = 100;
  for (const Case& c : cases) pCharacterList.Add(serial++, c.x, c.y, 0, 400);
  renderer_->DrawFrame();
  serial = 100;
  for (const Case& c : cases) {
    EXPECT_EQ(pCharacterList.Get(serial++)->animationTick != 0, c.drawn) << c.x << ", " << c.y;
  }

  // In first person the player's own body would fill the view.
  cCharacter* player = pCharacterList.Add(kPlayer, 4, 4, 0, 400);
  cameraFirstPerson = true;
  renderer_->DrawFrame();
  EXPECT_EQ(player->animationTick, 0u);
}

TEST_F(WorldObjectsFrame, KeepsEachCharactersAnimationClock) {
  Connect();
  cCharacter* character = pCharacterList.Add(3, kShadowX, kShadowY, kYardZ, 400);
  character->animationTime = 0.25f;
  renderer_->DrawFrame();  // the first frame counts the longest step
  EXPECT_FLOAT_EQ(character->animationTime, 0.35f);
  clock_.Advance(40);
  renderer_->DrawFrame();
  EXPECT_FLOAT_EQ(character->animationTime, 0.39f);
  EXPECT_EQ(character->animationTick, kStartTick + 40);
  clock_.Advance(5000);  // a stall moves it on no more than a tenth of a second
  renderer_->DrawFrame();
  EXPECT_FLOAT_EQ(character->animationTime, 0.49f);
}

TEST_F(WorldObjectsFrame, TheCameraFollowsThePlayerAndWithPerspectiveLooksWhereItFaces) {
  Connect();
  cCharacter* player = pCharacterList.Add(kPlayer, 93, 115, kYardZ, 400);
  player->destX = 95;
  player->moving = true;
  pCharacterList.Handle(0.1f);
  renderer_->DrawFrame();
  ExpectCameraAt(93.375f, 115, kYardZ);
  EXPECT_EQ(pCamera.blockX, 11);
  EXPECT_FLOAT_EQ(pCamera.yaw, 225);  // PERSPECTIVE 0 keeps the camera's own turn

  PERSPECTIVE = 1;
  player->facing = 90;
  renderer_->DrawFrame();
  EXPECT_FLOAT_EQ(pCamera.yaw, 90);

  // While the mouse turns the camera, the player's facing does not.
  SDLEvent events;
  pSDLEvent = &events;
  SDL_MouseMotionEvent turn{};
  turn.type = SDL_MOUSEMOTION;
  turn.state = SDL_BUTTON(SDL_BUTTON_LEFT) | SDL_BUTTON(SDL_BUTTON_RIGHT);
  events.HandleMouseMotion(&turn);
  ASSERT_TRUE(events.IsCameraDragging());
  player->facing = 45;
  renderer_->DrawFrame();
  pSDLEvent = nullptr;
  EXPECT_FLOAT_EQ(pCamera.yaw, 90);
}

TEST_F(WorldObjectsFrame, TheViewFollowsAStepOfThePlayer) {
  Connect();
  pCharacterList.Add(kPlayer, 93, 115, kYardZ, 400);
  pClient->PlacePlayer(kPlayer, 93, 115, kYardZ, 2);
  renderer_->DrawFrame();
  int beforeX = 0, beforeY = 0;
  ASSERT_TRUE(PixelOf(kItemX, kItemY, kYardZ, beforeX, beforeY));
  ASSERT_TRUE(pClient->Walk(2));
  pCharacterList.Handle(1.0f);
  renderer_->DrawFrame();
  ExpectCameraAt(94, 115, kYardZ);
  // A cell east of the player is drawn nearer the middle of the view.
  int afterX = 0, afterY = 0;
  ASSERT_TRUE(PixelOf(kItemX, kItemY, kYardZ, afterX, afterY));
  EXPECT_NE(afterX, beforeX);
}

TEST_F(WorldObjectsFrame, PicksACharacterInFrontOfAnItemButNotThePlayerInFirstPerson) {
  Connect();
  cDynamicObject* item = PlaceItem(7, kItemX, kItemY);
  cCharacter* standing = pCharacterList.Add(kPlayer, kItemX, kItemY, kYardZ + 5, 400);  // on the item
  renderer_->DrawFrame();
  int mouseX = 0, mouseY = 0;
  MouseAt(kItemX + 0.5f, kItemY + 0.5f, kYardZ + 5, mouseX, mouseY);  // the chest's lid
  cDynamicObject* pickedItem = nullptr;
  cCharacter* pickedCharacter = nullptr;
  renderer_->PickObject(mouseX, mouseY, &pickedItem, &pickedCharacter);
  EXPECT_EQ(pickedCharacter, standing);
  EXPECT_EQ(pickedItem, nullptr);
  renderer_->PickObject(mouseX, mouseY, &pickedItem, nullptr);  // not asked for characters
  EXPECT_EQ(pickedItem, item);

  cameraFirstPerson = true;
  renderer_->PickObject(mouseX, mouseY, &pickedItem, &pickedCharacter);
  EXPECT_EQ(pickedCharacter, nullptr);
  EXPECT_EQ(pickedItem, nullptr);
  renderer_->PickObject(mouseX, mouseY, nullptr, nullptr);  // nowhere to report: nothing happens
}

TEST_F(WorldObjectsFrame, LeavesTheStateTheNextFrameDrawsIn) {
  Connect();
  PlaceItem(7, kItemX, kItemY);
  pCharacterList.Add(3, kShadowX, kShadowY, kYardZ, 400);
  renderer_->DrawFrame();
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  GLboolean depthWrites = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_TRUE(depthWrites);
}

}  // namespace
