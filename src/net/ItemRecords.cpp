/*
 * Turns item packet fields into world state: equipment entries on a character, and records in the
 * item list whose kind tells whether parent is a wearer or a container.
 */
#include "net/ItemRecords.h"

#include "ByteReader.h"
#include "renderer/Character.h"
#include "renderer/DynamicObjects.h"

void SetEquipment(cCharacter& wearer, int layer, uint32_t item, uint16_t art, uint16_t hue, uint16_t animation) {
  cEquipEntry* entry = wearer.AddEquip(layer);
  // HandleDelete finds the entry to erase by this serial.
  entry->serial = item;
  entry->hue = hue;
  entry->animationId = animation;
  entry->itemId = art;
}

void StoreWornItem(uint32_t item, uint16_t art, uint16_t hue, uint32_t wearer) {
  // This replaces the old record, so a caller that needs the previous container, as HandleWornItem
  // does, must read it first.
  cDynamicObject* record = pDynamicObjectList.Add(item);
  record->tileId = art;
  record->hue = hue;
  record->kind = cDynamicObject::kWorn;
  record->parent = wearer;
}

void StoreContainedItem(const ContainedItem& item) {
  cDynamicObject* record = pDynamicObjectList.Add(item.serial);
  record->tileId = item.art;
  record->amount = item.amount;
  record->x = item.x;
  record->y = item.y;
  record->kind = cDynamicObject::kInContainer;
  record->parent = item.container;
  record->hue = item.hue;
}

ContainedItem ReadContainedItem(ByteReader& packet) {
  ContainedItem item;
  item.serial = packet.U32BE();
  item.art = packet.U16BE();
  // Skipping this byte puts amount at offset 7 of the 19.
  packet.Skip(1);
  item.amount = packet.U16BE();
  item.x = packet.U16BE();
  item.y = packet.U16BE();
  item.container = packet.U32BE();
  item.hue = packet.U16BE();
  return item;
}
