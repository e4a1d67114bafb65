// The server's packets of container contents: the items of one or more containers, which may be
// a corpse's equipment announced by 0x89 just before, or the scrolls of a spellbook; and the
// spellbook contents that newer servers send as a mask.

#include <algorithm>
#include <array>
#include <vector>

#include "ByteReader.h"
#include "loaders/TileDataLoader.h"
#include "net/Client.h"
#include "net/ItemRecords.h"
#include "net/ItemMessages.h"
#include "net/NetworkState.h"
#include "net/PacketHandlers.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"

namespace {

constexpr uint16_t kSpellbook = 0x0EFA;
constexpr uint16_t kFirstScroll = 0x1F2D, kLastScroll = 0x1F6C;
constexpr size_t kCorpseEntrySize = 5;
constexpr size_t kCorpseHeaderSize = 7;  // id, length, corpse serial
constexpr size_t kSpellMaskSize = 8;

using SpellMask = std::array<uint8_t, kSpellMaskSize>;

// A spellbook's contents come as scrolls, one bit of the mask each.
void AddScroll(SpellMask& mask, uint16_t art) {
  if (art < kFirstScroll || art > kLastScroll) return;
  const int spell = art - kFirstScroll;
  mask[size_t(spell / 8)] |= uint8_t(1 << (spell % 8));
}

// An item in the corpse of the last 0x89 is also the corpse's equipment on the layer named
// there.
void DressCorpse(const ContainedItem& item) {
  const auto layer = netCorpseEquipment.find(item.serial);
  cCharacter* corpse = pCharacterList.Get(item.container);
  TileDataStaticEntry tile;
  if (layer == netCorpseEquipment.end() || !corpse || !pTileDataLoader.LoadStaticTileData(item.art, &tile)) return;
  SetEquipment(*corpse, layer->second, item.serial, item.art, item.hue, tile.animation);
}

bool IsSpellbook(uint32_t serial) {
  const cDynamicObject* container = pDynamicObjectList.Get(serial);
  return container && container->tileId == kSpellbook;
}

}  // namespace

// 0x3C container contents: the items in the order sent; then every container they named hears
// of its contents, in the order of first appearance. Contents of a spellbook are its spells.
void HandleContainerContents(cClient& client, ByteReader& packet) {
  packet.Skip(3);
  const size_t count = packet.U16BE();
  std::vector<uint32_t> containers;
  bool spellbook = false;
  uint32_t book = 0;
  SpellMask mask{};
  for (size_t i = 0; i < count && WholeEntry(packet, kContainedItemSize); ++i) {
    const ContainedItem item = ReadContainedItem(packet);
    if (std::find(containers.begin(), containers.end(), item.container) == containers.end()) {
      containers.push_back(item.container);
    }
    if (item.container == netCorpseSerial) DressCorpse(item);
    if (IsSpellbook(item.container)) {
      AddScroll(mask, item.art);
      spellbook = true;
      book = item.container;
    } else if (!spellbook) {
      StoreContainedItem(item);  // from the first scroll on, nothing of the packet is stored
    }
  }
  if (spellbook) {
    netOldSpellbook = 1;
    if (client.OnSpellbook) client.OnSpellbook(book, kSpellbook, mask.data());
    return;
  }
  for (uint32_t container : containers) {
    PostItemMessage(gui_message::kContentsChanged, container);
    if (client.OnContainerContent) client.OnContainerContent(container);
  }
  netCorpseEquipment.clear();
}

// 0x89 corpse equipment: the layer of each item that the corpse's contents will bring.
void HandleCorpseEquipment(cClient&, ByteReader& packet) {
  packet.Skip(3);
  if (!WholeEntry(packet, 4)) return;
  netCorpseSerial = packet.U32BE();
  // The entries fill the packet but for its last byte; a packet shorter than its header has none.
  const size_t count = packet.Size() > kCorpseHeaderSize ? (packet.Size() - kCorpseHeaderSize - 1) / kCorpseEntrySize : 0;
  for (size_t i = 0; i < count; ++i) {
    const int layer = packet.U8();
    netCorpseEquipment.emplace(packet.U32BE(), layer);
  }
  packet.Skip(1);  // the terminating byte
}

// 0xBF 0x1B spellbook contents, as a newer server sends them: the book, its art and the
// 64-bit mask of its spells.
void HandleSpellbookContents(cClient& client, ByteReader& packet) {
  packet.Skip(2);
  const uint32_t book = packet.U32BE();
  const int art = packet.U16BE();
  packet.Skip(2);
  SpellMask mask;
  if (!packet.Read(mask.data(), mask.size())) return;
  if (client.OnSpellbook) client.OnSpellbook(book, art, mask.data());
}
