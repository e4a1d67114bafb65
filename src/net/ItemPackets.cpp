// The server's packets about single items: lying in the world (houses among them), deleted,
// worn, put into a container, a container to open and a drag the server refused.

#include <cstdio>

#include "ByteReader.h"
#include "Logger.h"
#include "loaders/MultisLoader.h"
#include "loaders/TileDataLoader.h"
#include "net/Client.h"
#include "net/ItemRecords.h"
#include "net/ItemMessages.h"
#include "net/PacketHandlers.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/MapBuffer.h"
#include "renderer/3d/MapBlock3D.h"

namespace {

constexpr uint32_t kSerialFlag = 0x80000000;
constexpr uint16_t kArtFlag = 0x8000;
constexpr uint16_t kDirectionFlag = 0x8000;  // of x
constexpr uint16_t kHueFlag = 0x8000;        // of y
constexpr uint16_t kFlagsFlag = 0x4000;      // of y
constexpr uint16_t kHueBits = 0x7FFF;
constexpr uint16_t kCorpse = 0x2006;
constexpr uint16_t kFirstMulti = 0x4000;
constexpr uint16_t kFirstHouse = 0x4064;  // the multis before it are boats and such
constexpr uint16_t kLastWearable = 0xBFFF;

struct WorldItem {
  uint32_t serial = 0;
  uint16_t art = 0;
  uint32_t amount = 0;
  uint8_t increment = 0;
  int x = 0, y = 0, z = 0;
  uint8_t direction = 0;
  uint16_t hue = 0;
  uint8_t flags = 0;
};

// The boats of the server's multis 0x4000 to 0x4003 are drawn as the game's four boat models.
uint16_t BoatModel(uint16_t art) {
  if (art < kFirstMulti || art > 0x4021) return art;
  pLog.Write("BOAT!!!!!");
  static constexpr uint16_t kBoats[4] = {0x3EDD, 0x3E5A, 0x3EE2, 0x3E6C};
  return art - kFirstMulti < 4 ? kBoats[art - kFirstMulti] : art;
}

// The fields of 0x1A: each optional one is there when a bit of an earlier one says so.
WorldItem ReadWorldItem(ByteReader& packet) {
  WorldItem item;
  packet.Skip(3);
  const uint32_t serial = packet.U32BE();
  const uint16_t art = BoatModel(packet.U16BE());
  if (serial & kSerialFlag) item.amount = packet.U16BE();
  if (art & kArtFlag) item.increment = packet.U8();
  const uint16_t x = packet.U16BE();
  const uint16_t y = packet.U16BE();
  if (x & kDirectionFlag) item.direction = packet.U8();
  item.z = packet.S8();
  if (y & kHueFlag) item.hue = packet.U16BE();
  if (y & kFlagsFlag) item.flags = packet.U8();
  item.serial = serial & ~kSerialFlag;
  item.art = art & ~kArtFlag;
  item.x = x & ~kDirectionFlag;
  item.y = y & ~(kHueFlag | kFlagsFlag);
  return item;
}

// A corpse is drawn as the body it was, lying down.
void AddCorpse(const WorldItem& item) {
  cCharacter* corpse =
      pCharacterList.Add(item.serial, float(item.x), float(item.y), float(item.z), uint16_t(item.amount));
  corpse->SetHue(item.hue & kHueBits);
  printf("Corpse hue: %d\n", corpse->hue);
  corpse->direction = item.direction;
  corpse->corpse = true;
  corpse->facing = cCharacter::FacingOf(item.direction);
}

// A house's parts become statics of the blocks they stand in. A part west or north of the map
// stands on no block.
void AddMultiParts(const WorldItem& item, const std::vector<MultiPart>& parts) {
  if (!pMapbuffer) return;
  for (const MultiPart& part : parts) {
    const int x = item.x + part.x, y = item.y + part.y;
    if (x < 0 || y < 0) continue;
    if (cMapblock3D* block = pMapbuffer->GetBlock(x / 8, y / 8)) block->AddMultiStatic(part.tile, item.hue, x, y, item.z + part.z);
  }
}

// The parts of the house an item stands for; null for any other item.
const std::vector<MultiPart>* HouseParts(uint16_t art) {
  if (art < kFirstHouse || !pMultisLoader || art - kFirstMulti >= cMultisLoader::kMaxMultis) return nullptr;
  const std::vector<MultiPart>& parts = pMultisLoader->GetMulti(art - kFirstMulti);
  return parts.empty() ? nullptr : &parts;
}

}  // namespace

// 0x1A world item: an item lying in the world; a corpse is also a character, a house also the
// statics of its parts, placed once.
void HandleWorldItem(cClient&, ByteReader& packet) {
  const WorldItem item = ReadWorldItem(packet);
  if (packet.Failed()) return;
  if (item.art == kCorpse) AddCorpse(item);
  const std::vector<MultiPart>* parts = HouseParts(item.art);
  if (parts && !pDynamicObjectList.Get(item.serial)) AddMultiParts(item, *parts);
  pDynamicObjectList.AddWorldItem(item.serial, item.art, item.hue, item.x, item.y, item.z, item.amount, item.increment,
                                  item.direction, item.flags);
}

// 0x1D delete: the item or the mobile of the serial goes, and so does every equipment entry
// that named it.
void HandleDelete(cClient&, ByteReader& packet) {
  packet.Skip(1);
  const uint32_t serial = packet.U32BE();
  pDynamicObjectList.Delete(serial);
  pCharacterList.Delete(serial);
  for (const auto& entry : pCharacterList.Characters()) {
    auto& equipment = entry.second->equipment;
    for (auto it = equipment.begin(); it != equipment.end();) {
      it = it->second.serial == serial ? equipment.erase(it) : std::next(it);
    }
  }
}

// 0x2E worn item: a known mobile puts on an item that the tile data knows.
void HandleWornItem(cClient&, ByteReader& packet) {
  packet.Skip(1);
  const uint32_t serial = packet.U32BE();
  const uint16_t art = packet.U16BE();
  packet.Skip(1);
  const int layer = packet.U8();
  const uint32_t mobile = packet.U32BE();
  const uint16_t hue = packet.U16BE();
  cCharacter* wearer = pCharacterList.Get(mobile);
  TileDataStaticEntry tile;
  if (art > kLastWearable || !wearer || !pTileDataLoader.LoadStaticTileData(art, &tile)) return;
  SetEquipment(*wearer, layer, serial, art, hue, tile.animation);
  // An item taken out of a container leaves that container's view.
  const cDynamicObject* before = pDynamicObjectList.Get(serial);
  if (before && before->kind == cDynamicObject::kInContainer) PostItemMessage(gui_message::kContentsChanged, before->parent);
  StoreWornItem(serial, art, hue, mobile);
  PostItemMessage(gui_message::kEquipmentChanged, mobile);
}

// 0x24 open container: the container and the gump it is shown with, unless it holds a vendor's
// goods.
void HandleOpenContainer(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  const uint32_t serial = packet.U32BE();
  const int gump = packet.U16BE();
  if (TakeVendorContainer(serial, gump)) return;
  if (client.OnOpenContainer) client.OnOpenContainer(serial, gump);
}

// 0x25 add to container: one item more in a container, or an offer in a trade box.
void HandleAddToContainer(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  const ContainedItem item = ReadContainedItem(packet);
  if (ReportTradeItem(client, item)) return;
  StoreContainedItem(item);
  PostItemMessage(gui_message::kItemAdded, item.container, item.serial);
}

// 0x27 drag refused: the dragged item goes back where it came from.
void HandleDragRejected(cClient& client, ByteReader&) {
  if (client.OnDragReject) client.OnDragReject();
}
