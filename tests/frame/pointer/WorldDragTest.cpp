// Dragging with the real pointer: items out of the world and out of an item view, dropped on the
// ground, into a container and onto a paperdoll; a mobile's status and a stack left to the script.

#include "WorldPointer.h"

#include <cmath>

#include "Config.h"
#include "datawriter/DemoGumpIds.h"
#include "gui/GUIHandler.h"
#include "gui/ItemContainer.h"
#include "gui/Paperdoll.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "renderer/Texture.h"
#include "renderer/3d/SceneMaker.h"

using nettest::Hex;

namespace {

constexpr uint16_t kShirtArt = 0x1517;  // the demo's shirt
constexpr uint32_t kBackpack = 0x40000010, kCoin = 0x40000011, kStack = 0x40000012, kShirt = 0x40000013;
constexpr int kViewX = 360, kViewY = 40;

class WorldDrag : public WorldPointer {
 protected:
  // An item view of the backpack with a coin, a stack of ten coins and a shirt in it.
  GUI::ItemContainer* ShowBackpack() {
    auto* view = new GUI::ItemContainer(kViewX, kViewY, kBackpack);
    pGUIHandler.AddControl(view);
    const uint16_t coin = datawriter::demo::kGoldCoin;
    EXPECT_TRUE(Deliver({testshard::ContainerContentsPacket({{kCoin, coin, 1, 20, 30, kBackpack, 0},
                                                             {kStack, coin, 10, 120, 30, kBackpack, 0},
                                                             {kShirt, kShirtArt, 1, 60, 120, kBackpack, 0}})}));
    Frame();  // the view refreshes in the game step's pump
    EXPECT_EQ(view->Entries().size(), 3u);
    return view;
  }
  // Moves the pointer onto a pixel of the item's picture in the view.
  void MoveOverEntry(const GUI::ItemContainer& view, uint32_t serial) {
    for (int y = kViewY; y < kViewY + GUI::ItemContainer::kSize; ++y) {
      for (int x = kViewX; x < kViewX + GUI::ItemContainer::kSize; ++x) {
        const GUI::ItemEntry* entry = view.HitItem(x, y);
        if (entry && entry->serial == serial) return MoveTo(x + 2, y + 2);
      }
    }
    ADD_FAILURE() << "no picture of " << serial;
  }
  // Drags an item out of the view: picked up, its picture at the pointer.
  void DragOut(const GUI::ItemContainer& view, uint32_t serial) {
    MoveOverEntry(view, serial);
    Press();
    MoveTo(pGame.GetMouseX() + 20, pGame.GetMouseY() + 20);  // the view takes the motion
    EXPECT_EQ(pGame.GetDraggedSerial(), serial);
    EXPECT_EQ(Sent().size(), 1u);  // the pick-up
  }
  // The vertices in the scene buffer at a drawn point.
  static int VerticesAt(float x, float y, float z) {
    int found = 0;
    for (int i = 0; i < pSceneMaker.VertexCount(); ++i) {
      const SceneVertex& v = pSceneMaker.Vertices()[i];
      if (std::fabs(v.x - x) < 1e-4f && std::fabs(v.y - y) < 1e-4f && std::fabs(v.z - z) < 1e-4f) ++found;
    }
    return found;
  }
};

TEST_F(WorldDrag, AnItemDraggedOutOfTheWorldIsPickedUpShownAtThePickedCellAndDroppedThere) {
  MoveOverChest();
  Press();
  MoveTo(pGame.GetMouseX() + 5, pGame.GetMouseY() + 15);  // not yet: both ways must exceed 10
  EXPECT_EQ(pGame.GetDraggedSerial(), 0u);
  MoveTo(pGame.GetMouseX() + 10, pGame.GetMouseY());
  EXPECT_EQ(FirstSent(), Hex("07 40000001 0001"));
  EXPECT_TRUE(pGUIHandler.IsDragging());

  int x = 0, y = 0;
  PixelOfWorld(kPlayerX + 0.5f, kPlayerY - 2.5f, kYardZ, x, y);
  MoveTo(x, y);
  ASSERT_EQ(pGame.GetPickedX(), kPlayerX);
  ASSERT_EQ(pGame.GetPickedY(), kPlayerY - 3);
  pGame.Render();
  // A corner of the chest's lid, at the cell under the pointer.
  const float cornerX = float(kPlayerX - 8 * pCamera.blockX) + 0.15f;
  const float cornerY = float(kPlayerY - 3 - 8 * pCamera.blockY) + 0.25f;
  EXPECT_GT(VerticesAt(cornerX, cornerY, kYardZ * 0.1f + 0.5f), 0);

  Release();
  EXPECT_EQ(FirstSent(), Hex("08 40000001 005D 0070 0C FFFFFFFF"));  // 93, 112, 12 on the ground
  EXPECT_EQ(pGame.GetDraggedSerial(), 0u);
  EXPECT_FALSE(pump_.Clicks().Pending());  // the release ended the drag and is no click
  pGame.Render();
  EXPECT_EQ(VerticesAt(cornerX, cornerY, kYardZ * 0.1f + 0.5f), 0);
}

TEST_F(WorldDrag, AMobileDraggedOutAsksTheScriptForItsStatus) {
  MoveOverMobile();
  const int pressX = pGame.GetMouseX(), pressY = pGame.GetMouseY();
  Press();
  MoveTo(pressX + 15, pressY + 15);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"net_onstatusdrag(81," + std::to_string(pressX) + "," +
                                                   std::to_string(pressY) + ")"});
  Release();
  EXPECT_TRUE(SentIds().empty());
}

TEST_F(WorldDrag, AnItemDroppedOnAViewGoesIntoItsContainerWhereItsPictureWas) {
  GUI::ItemContainer* view = ShowBackpack();
  DragOut(*view, kCoin);
  ASSERT_NE(pGUIHandler.GetTexture(GUIHandler::kDragImage), nullptr);  // over the view: at the pointer
  EXPECT_FALSE(pGame.IsOverWorld());
  const Texture* picture = pGUIHandler.GetTexture(GUIHandler::kDragImage);
  const int width = picture->GetImageWidth(), height = picture->GetImageHeight();
  MoveTo(kViewX + 100, kViewY + 120);
  Release();
  char expected[64];
  snprintf(expected, sizeof(expected), "08 40000011 %04X %04X 00 40000010", 100 - width, 120 - height);
  EXPECT_EQ(FirstSent(), Hex(expected));
  EXPECT_EQ(pGUIHandler.GetTexture(GUIHandler::kDragImage), nullptr);

  // Near the corner the picture would begin outside the container: it lands at its corner.
  // The whole GUI shifted, the view is found where it is drawn.
  pGUIHandler.SetTranslation(30, 20);
  Deliver({testshard::ContainerContentsPacket({{kCoin, datawriter::demo::kGoldCoin, 1, 20, 30, kBackpack, 0}})});
  Frame();
  MoveTo(kViewX + 30 + 25, kViewY + 20 + 35);
  MoveTo(pGame.GetMouseX() - 1, pGame.GetMouseY() - 1);  // the motion reaches the view once it is shown
  Press();
  MoveTo(kViewX + 30 + 3, kViewY + 20 + 3);
  ASSERT_EQ(pGame.GetDraggedSerial(), kCoin);
  Sent();
  Release();
  EXPECT_EQ(FirstSent(), Hex("08 40000011 0000 0000 00 40000010"));
}

TEST_F(WorldDrag, AnItemDroppedOnAPaperdollIsWornOnItsLayer) {
  GUI::ItemContainer* view = ShowBackpack();
  auto* paperdoll = new GUI::Paperdoll(40, 40);
  pGUIHandler.AddControl(paperdoll);
  paperdoll->Compose(*pCharacterList.Get(kPlayer));
  DragOut(*view, kShirt);
  MoveTo(120, 200);
  Release();
  EXPECT_EQ(FirstSent(), Hex("13 40000013 05 00001234"));  // the shirt's tile data says layer 5
}

TEST_F(WorldDrag, AStackDraggedOutOfAViewIsLeftToTheScriptAndItsReleaseSendsNothing) {
  GUI::ItemContainer* view = ShowBackpack();
  const int pile = view->Entries().at(kStack)->model;  // the art of a few coins
  TakeEvents();
  MoveOverEntry(*view, kStack);
  Press();
  MoveTo(pGame.GetMouseX() + 20, pGame.GetMouseY() + 20);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"net_ondynamicdrag(" + std::to_string(kStack) + "," +
                                                   std::to_string(pile) + ",10,120,30," +
                                                   std::to_string(kBackpack) + ")"});
  EXPECT_TRUE(SentIds().empty());
  MoveOverSky();
  Release();
  EXPECT_TRUE(SentIds().empty());  // never picked up, so never dropped
  EXPECT_EQ(pGame.GetDraggedSerial(), 0u);
}

TEST_F(WorldDrag, TheServerRefusingTheMoveEndsTheDrag) {
  GUI::ItemContainer* view = ShowBackpack();
  DragOut(*view, kCoin);
  ASSERT_TRUE(Deliver({testshard::DragRejectPacket(1)}));
  EXPECT_EQ(pGame.GetDraggedSerial(), 0u);
  EXPECT_FALSE(pGUIHandler.IsDragging());
  EXPECT_EQ(pGUIHandler.GetTexture(GUIHandler::kDragImage), nullptr);
  Release();
  EXPECT_TRUE(SentIds().empty());
}

TEST_F(WorldDrag, ClicksOnAViewsItemsLookAtUseAndTargetThem) {
  GUI::ItemContainer* view = ShowBackpack();
  MoveOverEntry(*view, kCoin);
  ClickHere();
  clock_.Advance(GUI::ItemClicks::kDoubleClickTime + 1);
  Frame();
  EXPECT_EQ(FirstSent(), Hex("09 40000011"));
  ClickHere();
  ClickHere();
  EXPECT_EQ(FirstSent(), Hex("06 40000011"));
  ASSERT_TRUE(Deliver({testshard::TargetCursorPacket(0, 0x0102)}));
  clock_.Advance(1000);
  ClickHere();
  clock_.Advance(GUI::ItemClicks::kDoubleClickTime + 1);
  Frame();
  EXPECT_EQ(FirstSent(), Hex("6C 00 00000102 00 40000011 0000000000000000"));
  EXPECT_EQ(pGame.GetTargetMode(), 0);
}

}  // namespace
