/*
 * Builds the starting state of the demo shard and the values derived from it. CastDemo fills a
 * ShardWorld in a set order: the player's mobile and outfit, three townsfolk, the vendor's stock,
 * then the yard. People have fixed serials, by which the dialogs address them, while their things
 * draw serials from one counter passed along by reference. The item builders stack: Inside and
 * OnGround start from Thing, and Worn stands alone. VendorPrice and the stock read the same goods
 * table, and the clock, light and walker functions depend on nothing in the world.
 */
#include "testshard/DemoCast.h"

#include "datawriter/DemoGumpIds.h"
#include "datawriter/DemoWorld.h"
#include "net/Walking.h"
#include "testshard/ClientFields.h"

namespace testshard {

namespace {

namespace demo = datawriter::demo;
using datawriter::DemoWorld;

constexpr uint16_t kMaleBody = 0x0190, kFemaleBody = 0x0191;
constexpr uint8_t kLayerHair = 11;

// A name that is not in the table gives the first wearable instead of an error, so names passed
// here must match the table's spelling exactly.
const demo::WearableItem& Wearable(const char* name) {
  for (const demo::WearableItem& item : demo::kWearables) {
    if (std::string(item.name) == name) return item;
  }
  return demo::kWearables[0];
}

// The gold pictures by amount: one coin, a few, a pile.
uint16_t GoldArt(uint16_t amount) { return uint16_t(demo::kGoldCoin + (amount <= 1 ? 0 : amount <= 5 ? 1 : 2)); }

// Hands out item serials in order.
struct Serials {
  // One counter must serve a whole cast: a second one would start at the same number and hand out
  // serials already in use.
  uint32_t next = kFirstItemSerial;
  uint32_t operator()() { return next++; }
};

// The wearer defaults to the player, which is why DressPlayer never names one.
ShardItem Worn(uint32_t serial, const demo::WearableItem& wearable, uint16_t hue, uint32_t wearer = kPlayerSerial) {
  ShardItem item;
  item.serial = serial;
  item.art = wearable.item;
  item.hue = hue;
  item.name = wearable.name;
  item.place = ShardItem::Place::Worn;
  item.parent = wearer;
  item.layer = wearable.layer;
  return item;
}

// The place stays at ShardItem's default, which OnGround keeps and Inside replaces.
ShardItem Thing(uint32_t serial, uint16_t art, const char* name, uint16_t amount) {
  ShardItem item;
  item.serial = serial;
  item.art = art;
  item.amount = amount;
  item.name = name;
  return item;
}

// The container is named by its serial, so that serial must be settled before anything is put
// inside; x and y are positions within the container, not cells of the world.
ShardItem Inside(uint32_t serial, uint16_t art, const char* name, uint32_t container, int x, int y,
                 uint16_t amount = 1) {
  ShardItem item = Thing(serial, art, name, amount);
  item.place = ShardItem::Place::Inside;
  item.parent = container;
  item.x = x;
  item.y = y;
  return item;
}

// The height comes from the demo world's ground at the cell, so moving a thing needs only a new x
// and y.
ShardItem OnGround(uint32_t serial, uint16_t art, const char* name, int x, int y, bool movable, uint16_t amount = 1) {
  ShardItem item = Thing(serial, art, name, amount);
  item.x = x;
  item.y = y;
  item.z = DemoWorld::GroundZ(x, y);
  item.movable = movable;
  return item;
}

// A townsman in a shirt and trousers of the given hues.
void AddNpc(ShardWorld& world, Serials& serials, uint32_t serial, const std::string& name, const std::string& title,
            std::pair<int, int> at, uint8_t direction, std::array<uint16_t, 3> skinShirtPants) {
  ShardMobile npc;
  npc.mobile.serial = serial;
  npc.mobile.body = kMaleBody;
  npc.mobile.x = at.first;
  npc.mobile.y = at.second;
  npc.mobile.z = DemoWorld::GroundZ(at.first, at.second);
  npc.mobile.direction = direction;
  npc.mobile.hue = skinShirtPants[0];
  npc.name = name;
  npc.title = title;
  world.Add(npc);
  // The serial must be passed as the wearer here, or the default would put the townsman's clothes
  // on the player.
  world.Add(Worn(serials(), Wearable("shirt"), skinShirtPants[1], serial));
  world.Add(Worn(serials(), Wearable("long pants"), skinShirtPants[2], serial));
}

void DressPlayer(ShardWorld& world, Serials& serials, const DemoCharacter& player) {
  world.Add(Worn(serials(), Wearable("shirt"), player.shirtHue));
  world.Add(Worn(serials(), Wearable("long pants"), player.pantsHue));
  world.Add(Worn(serials(), Wearable("floppy hat"), 0));
  world.Add(Worn(serials(), Wearable("broadsword"), 0));
  // Both the art and the layer must match, because a created character's hairStyle comes straight
  // from the client's packet: the art of a shirt there adds no hair, and neither does a style the
  // table lacks.
  for (const demo::WearableItem& hair : demo::kWearables) {
    if (hair.item == player.hairStyle && hair.layer == kLayerHair) world.Add(Worn(serials(), hair, player.hairHue));
  }
  // Kept in a variable because the contents below need its serial as their parent.
  ShardItem backpack = Worn(serials(), Wearable("backpack"), 0);
  backpack.gump = demo::kBackpackGump;
  backpack.movable = false;
  world.Add(backpack);
  world.Add(Inside(serials(), GoldArt(250), "gold coins", backpack.serial, 60, 90, 250));
  // A container within a container: the five coins below have the bag as parent, not the backpack,
  // so finding who owns them takes more than one step up.
  ShardItem bag = Inside(serials(), demo::kBagItem, "bag", backpack.serial, 120, 100);
  bag.gump = demo::kBagGump;
  world.Add(bag);
  world.Add(Inside(serials(), GoldArt(5), "gold coins", bag.serial, 60, 60, 5));
  ShardItem shirt = Inside(serials(), Wearable("shirt").item, "shirt", backpack.serial, 150, 120);
  shirt.hue = demo::kHairHueFirst + 20;
  world.Add(shirt);
}

void FurnishYard(ShardWorld& world, Serials& serials) {
  world.Add(OnGround(serials(), DemoWorld::kBrazier, "brazier", 90, 116, false));
  ShardItem chest = OnGround(serials(), DemoWorld::kChest, "wooden chest", 97, 115, false);
  chest.gump = demo::kWoodenChestGump;
  world.Add(chest);
  world.Add(Inside(serials(), GoldArt(500), "gold coins", chest.serial, 40, 120, 500));
  world.Add(Inside(serials(), Wearable("floppy hat").item, "floppy hat", chest.serial, 110, 130));
  world.Add(OnGround(serials(), DemoWorld::kBarrel, "barrel", 98, 113, false));
  world.Add(OnGround(serials(), GoldArt(3), "gold coins", 94, 117, true, 3));
}

// The name is both the label shown and the key for Wearable, from which the art is taken.
struct Goods {
  const char* name;
  uint32_t price;
};
constexpr Goods kGoods[] = {{"shirt", 12}, {"long pants", 10}, {"floppy hat", 8}};
constexpr uint32_t kBagPrice = 4;
constexpr uint16_t kStockAmount = 20;

// Goods are laid out 30 apart, at x 40, 70 and 100, with the bag last at 130. Serials rise in the
// same order, which the buy list depends on when it pairs prices with items.
void StockVendor(ShardWorld& world, Serials& serials) {
  int x = 40;
  for (const Goods& goods : kGoods) {
    world.Add(Inside(serials(), Wearable(goods.name).item, goods.name, kVendorStockSerial, x, 80, kStockAmount));
    x += 30;
  }
  world.Add(Inside(serials(), demo::kBagItem, "bag", kVendorStockSerial, x, 80, kStockAmount));
}

}  // namespace

// The price hangs on the art alone, so a shirt in the player's backpack is worth the same 12 as
// one in the stock, whatever its hue.
uint32_t VendorPrice(uint16_t art) {
  if (art == demo::kBagItem) return kBagPrice;
  for (const Goods& goods : kGoods) {
    if (Wearable(goods.name).item == art) return goods.price;
  }
  return 0;
}

// Serial and parent are 0 as placeholders; whoever adds these to a world must set both first, as
// DialogPlay::OpenTrade does.
std::vector<ShardItem> TradeGoods() {
  return {Inside(0, GoldArt(100), "gold coins", 0, 30, 30, 100),
          Inside(0, Wearable("floppy hat").item, "floppy hat", 0, 70, 40)};
}

// Reads fixed offsets of the creation packet. The slot the client asks for, at 94, is left to
// DemoPlay's Create.
DemoCharacter CreatedCharacter(const ClientPacket& creation) {
  const Bytes& b = creation.bytes;
  DemoCharacter made;
  made.name = TextAt(b, 10, 30);
  made.female = U8At(b, 70) != 0;
  made.strength = U8At(b, 71);
  made.dexterity = U8At(b, 72);
  made.intelligence = U8At(b, 73);
  // Three pairs of id and value from 74 on; the last pair lies at 78 and 79, just before the skin
  // hue at 80.
  for (size_t i = 0; i < 3; ++i) made.skills[i] = {U8At(b, 74 + 2 * i), U8At(b, 75 + 2 * i)};
  made.skin = U16At(b, 80);
  made.hairStyle = U16At(b, 82);
  made.hairHue = U16At(b, 84);
  made.shirtHue = U16At(b, 100);
  made.pantsHue = U16At(b, 102);
  return made;
}

std::vector<Shard> DemoShards() { return {{0, "Quarn Demo Yard"}, {1, "Quarn Demo Meadow"}}; }

std::vector<CharacterList::City> DemoCities() {
  return {
      {0, "The Yard", "Before the inn"}, {1, "The Meadow", "By the old wall"}, {2, "The Shore", "Where the hills end"}};
}

// Abilities, skills and the hues of shirt and trousers keep the defaults of DemoCharacter.
DemoCharacter FirstCharacter() {
  DemoCharacter demo;
  demo.name = "Demo";
  demo.skin = demo::kSkinHueFirst + 8;
  demo.hairStyle = Wearable("short hair").item;
  demo.hairHue = demo::kHairHueFirst + 12;
  return demo;
}

ShardWorld CastDemo(const DemoCharacter& player, int x, int y, int z) {
  ShardWorld world;
  ShardMobile you;
  you.mobile.serial = kPlayerSerial;
  you.mobile.body = player.female ? kFemaleBody : kMaleBody;
  you.mobile.x = x;
  you.mobile.y = y;
  you.mobile.z = z;
  you.mobile.hue = player.skin;
  you.name = player.name;
  you.title = player.name + ", the Wayfarer";
  world.Add(you);
  Serials serials;
  DressPlayer(world, serials, player);
  const uint16_t skin = demo::kSkinHueFirst, cloth = demo::kHairHueFirst;
  // Stands on the first cell of the round and faces east, the way its first leg runs.
  AddNpc(world, serials, kWalkerSerial, "Tobin", "Tobin the Wanderer", WalkerRound().front(), 2,
         {uint16_t(skin + 20), uint16_t(cloth + 5), uint16_t(cloth + 30)});
  AddNpc(world, serials, kVendorSerial, "Mira", "Mira the Provisioner", {95, 113}, 4,
         {uint16_t(skin + 4), uint16_t(cloth + 40), uint16_t(cloth + 2)});
  AddNpc(world, serials, kGuardSerial, "Aldric", "Aldric the Guard", {102, 110}, 6,
         {uint16_t(skin + 30), uint16_t(cloth + 15), uint16_t(cloth + 15)});
  StockVendor(world, serials);
  FurnishYard(world, serials);
  return world;
}

Bytes PlayerStatusPacket(const ShardWorld& world, const DemoCharacter& player) {
  Status status;
  status.serial = kPlayerSerial;
  status.name = player.name;
  status.type = 1;
  status.sex = player.female ? 1 : 0;
  status.strength = player.strength;
  status.dexterity = player.dexterity;
  status.intelligence = player.intelligence;
  status.hits = status.maxHits = player.strength;
  status.stamina = status.maxStamina = player.dexterity;
  status.mana = status.maxMana = player.intelligence;
  for (const auto& [serial, item] : world.Items()) {
    // The three arts GoldArt can return; another gold picture there must widen this range too.
    const bool gold = item.art >= demo::kGoldCoin && item.art < demo::kGoldCoin + 3;
    // Asks for the owner rather than the parent, so that gold need not lie directly in the
    // backpack.
    if (gold && item.place == ShardItem::Place::Inside && world.Owner(item) == kPlayerSerial)
      status.gold += item.amount;
  }
  return StatusPacket(status);
}

Bytes PlayerSkillsPacket(const DemoCharacter& player) {
  std::vector<Skill> skills;
  // Skills travel in tenths: a value of 50 is sent as 500.
  for (const auto& [id, value] : player.skills)
    skills.push_back({id, uint16_t(value * 10), uint16_t(value * 10), 0, 0});
  return SkillsPacket(0, skills);
}

// Counts minutes from 10:00 and wraps at midnight: after 900 seconds, (600 + 900) % 1440 is 60,
// which is 1:00.
DemoTime TimeAfter(std::chrono::seconds inWorld) {
  const long minutes = (10 * 60 + inWorld.count()) % (24 * 60);
  return {uint8_t(minutes / 60), uint8_t(minutes % 60)};
}

// Dawn and dusk change by one level every six minutes and meet their neighbours without a jump:
// 5:00 gives 20, 19:00 gives 0, and 6:00 and 20:00 both give 10.
uint8_t LightLevelAt(DemoTime time) {
  constexpr int kNight = 20;
  constexpr int kDawn = 5 * 60, kDay = 7 * 60, kDusk = 19 * 60, kDark = 21 * 60;
  const int minute = time.hour * 60 + time.minute;
  if (minute >= kDay && minute < kDusk) return 0;
  if (minute >= kDawn && minute < kDay) return uint8_t(kNight * (kDay - minute) / (kDay - kDawn));
  if (minute >= kDusk && minute < kDark) return uint8_t(kNight * (minute - kDusk) / (kDark - kDusk));
  return kNight;
}

// Built once, on the first call. The four legs take 13, 17, 13 and 17 steps, so there are 61
// cells, and the last equals the first; going from the last to the first is therefore no step.
const std::vector<std::pair<int, int>>& WalkerRound() {
  static const std::vector<std::pair<int, int>> round = [] {
    const std::pair<int, int> corners[] = {{87, 101}, {100, 101}, {100, 118}, {87, 118}, {87, 101}};
    std::vector<std::pair<int, int>> cells = {corners[0]};
    for (size_t i = 1; i < std::size(corners); ++i) {
      // A copy, not a reference, since push_back below may move the cells in memory.
      auto [x, y] = cells.back();
      while (x != corners[i].first || y != corners[i].second) {
        // The difference of the two comparisons is -1, 0 or 1, one cell toward the corner. A leg
        // that changed both axes would begin diagonally.
        x += (corners[i].first > x) - (corners[i].first < x);
        y += (corners[i].second > y) - (corners[i].second < y);
        cells.push_back({x, y});
      }
    }
    return cells;
  }();
  return round;
}

const std::vector<std::string>& WalkerLines() {
  static const std::vector<std::string> lines = {
      "Fine weather for a walk.",
      "Have you seen the brazier by the inn?",
      "Mind the old wall across the meadow.",
      "Mira sells what a traveller needs.",
  };
  return lines;
}

// An offset that is no single step, such as (0, 0) or (2, 0), also gives 0, the same as north, so
// callers must pass neighbouring cells.
uint8_t StepDirection(int dx, int dy) {
  for (uint8_t direction = 0; direction < 8; ++direction) {
    if (kDirectionDx[direction] == dx && kDirectionDy[direction] == dy) return direction;
  }
  return 0;
}

}  // namespace testshard
