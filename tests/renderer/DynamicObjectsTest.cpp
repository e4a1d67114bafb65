// The list of items by serial: replacing records, who hears of what, roofs of items and multis,
// and the items' side of the roof fades.

#include "renderer/DynamicObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datawriter/MultiWriter.h"
#include "loaders/MultisLoader.h"
#include "renderer/Fader.h"
#include "support/ScratchDir.h"

namespace {

std::vector<std::pair<char, uint32_t>> heard;
using Heard = std::vector<std::pair<char, uint32_t>>;

void HeardAdd(cDynamicObject* item) { heard.emplace_back('+', item->serial); }
void HeardDelete(cDynamicObject* item) { heard.emplace_back('-', item->serial); }

class ItemList : public testing::Test {
 protected:
  ItemList() {
    heard.clear();
    list_.SetCallbacks(HeardAdd, HeardDelete);
  }

  cDynamicObject* Place(uint32_t serial, uint16_t tile, int x, int y, int z) {
    return list_.AddWorldItem(serial, tile, 0, x, y, z, 1, 0, 0, 0);
  }

  cDynamicObjectList list_;
};

TEST_F(ItemList, AddReplacesARecordWithAFreshOne) {
  cDynamicObject* item = list_.Add(0);
  EXPECT_EQ(item->serial, 0u);
  EXPECT_EQ(item->alpha, 255);
  EXPECT_TRUE(item->relight);
  item->kind = cDynamicObject::kInContainer;
  item->relight = false;
  item->alpha = 7;
  cDynamicObject* fresh = list_.Add(0);  // a container's content goes silently
  EXPECT_EQ(fresh->kind, cDynamicObject::kInWorld);
  EXPECT_EQ(fresh->alpha, 255);
  EXPECT_TRUE(fresh->relight);
  EXPECT_TRUE(heard.empty());  // Add announces nothing new, and container contents go silently

  Place(0, 0x100, 1, 2, 3);
  heard.clear();
  list_.Add(0);  // an item in the world is announced as it goes
  EXPECT_EQ(heard, (Heard{{'-', 0}}));
}

TEST_F(ItemList, KeepsAnItemThatStaysWhereItIs) {
  cDynamicObject* item = Place(42, 0x100, 10, 20, 5);
  EXPECT_EQ(heard, (Heard{{'+', 42}}));
  item->alpha = 100;  // as a roof fade leaves it

  cDynamicObject* again = list_.AddWorldItem(42, 0x101, 33, 10, 20, 5, 7, 2, 3, 4);
  EXPECT_EQ(again, item);
  EXPECT_EQ(item->alpha, 100);
  EXPECT_EQ(item->tileId, 0x101u);
  EXPECT_EQ(item->hue, 33);
  EXPECT_EQ(item->amount, 7u);
  EXPECT_EQ(item->stackOffset, 2u);
  EXPECT_EQ(item->direction, 3);
  EXPECT_EQ(item->flags, 4);
  EXPECT_EQ(heard, (Heard{{'+', 42}}));

  // At another height it is deleted and made again.
  cDynamicObject* moved = Place(42, 0x101, 10, 20, 6);
  EXPECT_EQ(moved->alpha, 255);
  EXPECT_EQ(moved->z, 6);
  EXPECT_EQ(heard, (Heard{{'+', 42}, {'-', 42}, {'+', 42}}));
}

TEST_F(ItemList, PutsAContainersItemIntoTheWorld) {
  cDynamicObject* held = list_.Add(5);
  held->kind = cDynamicObject::kInContainer;
  held->parent = 99;
  cDynamicObject* dropped = Place(5, 0x100, 60, 70, 0);
  EXPECT_EQ(dropped->kind, cDynamicObject::kInWorld);
  EXPECT_EQ(heard, (Heard{{'+', 5}}));  // the held record went without a word
}

TEST_F(ItemList, AnnouncesOnlyDeletionsOfItemsInTheWorld) {
  Place(1, 0x100, 0, 0, 0);
  list_.Add(2)->kind = cDynamicObject::kInContainer;
  list_.Add(3)->kind = cDynamicObject::kWorn;
  heard.clear();
  for (uint32_t serial : {1u, 2u, 3u, 4u}) list_.Delete(serial);
  EXPECT_EQ(heard, (Heard{{'-', 1}}));
  EXPECT_TRUE(list_.GetItems().empty());
  EXPECT_EQ(list_.Get(1), nullptr);

  Place(1, 0x100, 0, 0, 0);
  heard.clear();
  list_.Clear();
  EXPECT_TRUE(list_.GetItems().empty());
  EXPECT_TRUE(heard.empty());
}

// The multi table of one house (multi 3) with a part at (1, 2, 20) from its origin.
class ItemRoofs : public ItemList {
 protected:
  void SetUp() override {
    datawriter::MultiWriter writer;
    writer.Index().SetCount(4);
    writer.Add(3, {{0x200, 0, 0, 0}, {0x201, 1, 2, 20}, {0x202, 1, 2, 40}});
    ASSERT_TRUE(writer.Write(dir_.File("multi.mul"), dir_.File("multi.idx")));
    multis_ = std::make_unique<cMultisLoader>(dir_.File("multi.mul"), dir_.File("multi.idx"));
    pMultisLoader = multis_.get();
  }
  void TearDown() override { pMultisLoader = nullptr; }

  testsupport::ScratchDir dir_;
  std::unique_ptr<cMultisLoader> multis_;
};

TEST_F(ItemRoofs, FindsTheLowestHeightAboveTheCell) {
  Place(1, 0x4000 + 3, 100, 100, 0);  // the house
  EXPECT_EQ(list_.GetRoofZ(101, 102, 5), 20);
  EXPECT_EQ(list_.GetRoofZ(101, 102, 20), 40);
  EXPECT_EQ(list_.GetRoofZ(101, 102, 40), cDynamicObjectList::kNoRoof);
  EXPECT_EQ(list_.GetRoofZ(100, 100, -5), 0);
  EXPECT_EQ(list_.GetRoofZ(102, 102, -5), cDynamicObjectList::kNoRoof);

  Place(2, 0x100, 101, 102, 10);  // a plain item under the house's part
  EXPECT_EQ(list_.GetRoofZ(101, 102, 5), 10);
  // Container contents and worn items stand nowhere in the world.
  cDynamicObject* held = list_.Add(3);
  held->kind = cDynamicObject::kInContainer;
  held->x = 101, held->y = 102, held->z = 7;
  list_.Add(4)->kind = cDynamicObject::kWorn;
  EXPECT_EQ(list_.GetRoofZ(101, 102, 5), 10);
  EXPECT_EQ(list_.GetRoofZ(0, 0, -5), cDynamicObjectList::kNoRoof);
}

TEST_F(ItemRoofs, TakesAMultiTheTableLacksForAnItem) {
  struct Case {
    uint16_t tile;
    const char* what;
  } cases[] = {
      {0x4000 + 2, "a multi without parts"},
      {0x4000 + 4, "beyond the table"},
      {0x4000 + 8196, "beyond any table"},
      {0xFFFF, "the last tile"},
  };
  for (const Case& c : cases) {
    Place(1, c.tile, 100, 100, 30);
    EXPECT_EQ(list_.GetRoofZ(100, 100, 5), 30) << c.what;
    EXPECT_EQ(list_.GetRoofZ(101, 102, 5), cDynamicObjectList::kNoRoof) << c.what;
  }
  pMultisLoader = nullptr;  // no table at all: the house stands as an item
  Place(1, 0x4000 + 3, 100, 100, 0);
  EXPECT_EQ(list_.GetRoofZ(100, 100, -5), 0);
  EXPECT_EQ(list_.GetRoofZ(101, 102, 5), cDynamicObjectList::kNoRoof);
}

TEST_F(ItemList, AttachesFadersByHeightAndAlphaAndLetsGoWhenTheyFinish) {
  cDynamicObject* low = Place(1, 0x100, 0, 0, 19);
  cDynamicObject* roof = Place(2, 0x100, 0, 0, 20);
  cDynamicObject* faded = Place(3, 0x100, 0, 0, 30);
  faded->alpha = 1;
  cFader out, in;
  out.currentAlpha = 127.6f;
  in.currentAlpha = 254.4f;
  EXPECT_EQ(list_.SetFader(255, &out, false, 20), 1);
  EXPECT_EQ(roof->fader, &out);
  EXPECT_EQ(low->fader, nullptr);
  EXPECT_EQ(faded->fader, nullptr);
  EXPECT_EQ(list_.SetFader(255, &in, true, 20), 1);
  EXPECT_EQ(low->fader, &in);

  list_.FinishFader(&out);
  EXPECT_EQ(roof->alpha, 128);
  EXPECT_EQ(roof->fader, nullptr);
  EXPECT_EQ(low->alpha, 254);  // follows its own fader, which runs on
  EXPECT_EQ(low->fader, &in);
  EXPECT_EQ(faded->alpha, 1);
}

}  // namespace
