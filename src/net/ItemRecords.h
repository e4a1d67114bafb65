#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader;
class cCharacter;

// How the mobile and item packets write worn and contained items into the world model.

// Sets the character's equipment entry of the layer to the item; the animation id, from the
// item's tile record, names the model the character models draw it with. Layers are any byte
// the server sends: the entries are kept by layer, not in a table.
void SetEquipment(cCharacter& wearer, int layer, uint32_t item, uint16_t art, uint16_t hue, uint16_t animation);

// The item in the item list as worn by the character: a fresh record in place of any other.
void StoreWornItem(uint32_t item, uint16_t art, uint16_t hue, uint32_t wearer);

// An item inside a container: a fresh record in place of any other, at the item's place in the
// container's gump.
struct ContainedItem {
  uint32_t serial = 0;
  uint16_t art = 0;
  uint16_t amount = 0;
  int x = 0, y = 0;
  uint32_t container = 0;
  uint16_t hue = 0;
};
void StoreContainedItem(const ContainedItem& item);
// The 19 bytes of an item of 0x25 and 0x3C: serial, art, a byte, amount, x, y, container, hue.
inline constexpr size_t kContainedItemSize = 19;
ContainedItem ReadContainedItem(ByteReader& packet);
