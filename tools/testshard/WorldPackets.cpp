/*
 * Lays out the world's packets field by field on a Writer, from plain structs and values, and
 * keeps no state between calls. Packets with a length field end with Finish(true), those without
 * with Finish(false). Helpers write the parts that packets share: the mobile's fields, the
 * container item and the head of 0xBF. Coordinates come as int and are cut to 16 bits on the wire.
 */
#include "testshard/WorldPackets.h"

#include "testshard/PacketWriter.h"

namespace testshard {

namespace {

// Serials must leave this bit clear themselves, or an amount would seem to follow.
constexpr uint32_t kSerialFlag = 0x80000000;
constexpr uint16_t kArtFlag = 0x8000;

// The fields of 0x78 and 0x77 up to the notoriety, which differ only in the amount.
void WriteMobile(Writer& w, const Mobile& m, bool withAmount) {
  // Tests whether an amount is given, not its value, so an amount of 0 is still flagged and
  // written.
  const bool amount = withAmount && m.amount;
  w.U32(amount ? m.serial | kSerialFlag : m.serial).U16(m.body);
  if (amount) w.U16(*m.amount);
  w.U16(uint16_t(m.x)).U16(uint16_t(m.y)).S8(m.z).U8(m.direction).U16(m.hue).U8(m.flags).U8(m.notoriety);
}

Writer Extended(uint16_t subcommand) {
  Writer w(0xBF);
  w.LengthField().U16(subcommand);
  return w;
}

}  // namespace

Bytes MobilePacket(const Mobile& mobile) {
  Writer w(0x78);
  w.LengthField();
  WriteMobile(w, mobile, true);
  for (const Mobile::Worn& worn : mobile.equipment) {
    // An art of 0x1F03 with a hue goes out as 0x9F03, and the hue follows the layer. A given hue
    // of 0 counts too.
    w.U32(worn.serial).U16(worn.hue ? worn.art | kArtFlag : worn.art).U8(worn.layer);
    if (worn.hue) w.U16(*worn.hue);
  }
  if (mobile.terminated) w.U32(0);
  return w.Finish(true);
}

// An amount set for 0x78 is left out here, with its serial bit, and so is the equipment.
Bytes MobileMovingPacket(const Mobile& mobile) {
  Writer w(0x77);
  WriteMobile(w, mobile, false);
  return w.Finish(false);
}

Bytes PlayerPacket(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction) {
  Writer w(0x20);
  // Unlike in 0x78, the direction stands between y and z.
  w.U32(serial).U16(body).U8(0).U16(0x83EA).U8(0).U16(uint16_t(x)).U16(uint16_t(y)).Zeros(2).U8(direction).S8(z);
  return w.Finish(false);
}

// The type decides where the packet ends: 43 bytes for type 0, 66 for types 1 and 2, 70 for type 3
// and 88 for type 4.
Bytes StatusPacket(const Status& s) {
  Writer w(0x11);
  w.LengthField().U32(s.serial).Field(s.name, 30).U16(s.hits).U16(s.maxHits).U8(s.rename).U8(s.type);
  if (s.type != 0) {
    w.U8(s.sex).U16(s.strength).U16(s.dexterity).U16(s.intelligence).U16(s.stamina).U16(s.maxStamina);
    w.U16(s.mana).U16(s.maxMana).U32(s.gold).U16(s.armour).U16(s.weight);
  }
  if (s.type > 2) w.U16(s.statCap).U8(s.followers).U8(s.maxFollowers);
  if (s.type == 4) {
    w.U16(s.fire).U16(s.cold).U16(s.poison).U16(s.energy).U16(s.luck).U16(s.minDamage).U16(s.maxDamage);
    w.U32(s.tithing);
  }
  return w.Finish(true);
}

Bytes StatChangePacket(uint8_t id, uint32_t serial, uint16_t maximum, uint16_t current) {
  return Writer(id).U32(serial).U16(maximum).U16(current).Finish(false);
}

Bytes SkillsPacket(uint8_t type, const std::vector<Skill>& skills, bool terminated) {
  Writer w(0x3A);
  w.LengthField().U8(type);
  // An entry takes 9 bytes with the cap and 7 without, so the type byte must match what is
  // written.
  const bool caps = type == 2 || type == 0xDF;
  for (const Skill& skill : skills) {
    w.U16(skill.id).U16(skill.value).U16(skill.base).U8(skill.lock);
    if (caps) w.U16(skill.cap);
  }
  // Other types get no zero id, even when `terminated` is set.
  if (terminated && (type == 0 || type == 2)) w.U16(0);
  return w.Finish(true);
}

Bytes WarModePacket(uint8_t flag) { return Writer(0x72).U8(flag).U8(0).U8(0x32).U8(0).Finish(false); }

Bytes AttackReplyPacket(uint32_t target) { return Writer(0xAA).U32(target).Finish(false); }

Bytes DeathPacket(uint32_t serial) { return Writer(0xAF).U32(serial).U32(0x40000001).Zeros(4).Finish(false); }

Bytes AnimationPacket(uint32_t serial, uint16_t action, uint16_t repeat) {
  return Writer(0x6E).U32(serial).U16(action).U16(5).U16(repeat).U8(0).U8(0).U8(1).Finish(false);
}

Bytes LightLevelPacket(uint8_t level) { return Writer(0x4F).U8(level).Finish(false); }

Bytes TimePacket(uint8_t hour, uint8_t minute, uint8_t second) {
  return Writer(0x5B).U8(hour).U8(minute).U8(second).Finish(false);
}

Bytes LoginCompletePacket() { return Writer(0x55).Finish(false); }

Bytes PaperdollPacket(uint32_t serial, const std::string& title, uint8_t flags) {
  return Writer(0x88).U32(serial).Field(title, 60).U8(flags).Finish(false);
}

// The flag bits must agree with the optional fields below, since they are what tells the reader
// which fields follow and where the next one starts.
Bytes WorldItemPacket(const WorldItem& item) {
  Writer w(0x1A);
  w.LengthField().U32(item.amount ? item.serial | kSerialFlag : item.serial);
  w.U16(item.increment ? item.art | kArtFlag : item.art);
  if (item.amount) w.U16(*item.amount);
  if (item.increment) w.U8(*item.increment);
  // An x of 1000 (0x03E8) with a direction becomes 0x83E8. A plain x must stay below 0x8000.
  w.U16(uint16_t(item.direction ? item.x | 0x8000 : item.x));
  // Two bits are taken here, so y must stay below 0x4000: 1600 (0x0640) with both hue and flags
  // becomes 0xC640.
  w.U16(uint16_t(item.y | (item.hue ? 0x8000 : 0) | (item.flags ? 0x4000 : 0)));
  if (item.direction) w.U8(*item.direction);
  w.S8(item.z);
  if (item.hue) w.U16(*item.hue);
  if (item.flags) w.U8(*item.flags);
  return w.Finish(true);
}

Bytes DeletePacket(uint32_t serial) { return Writer(0x1D).U32(serial).Finish(false); }

Bytes WornItemPacket(uint32_t item, uint16_t art, uint8_t layer, uint32_t mobile, uint16_t hue) {
  return Writer(0x2E).U32(item).U16(art).U8(0).U8(layer).U32(mobile).U16(hue).Finish(false);
}

Bytes OpenContainerPacket(uint32_t container, uint16_t gump) {
  return Writer(0x24).U32(container).U16(gump).Finish(false);
}

namespace {

// The same 19 bytes serve 0x3C and 0x25, so a change here alters both packets.
void WriteContainerItem(Writer& w, const ContainerItem& item) {
  w.U32(item.serial).U16(item.art).U8(0).U16(item.amount).U16(uint16_t(item.x)).U16(uint16_t(item.y));
  w.U32(item.container).U16(item.hue);
}

}  // namespace

Bytes ContainerContentsPacket(const std::vector<ContainerItem>& items, int count) {
  Writer w(0x3C);
  // The claimed count may differ from the entries; the items given are written in either case.
  w.LengthField().U16(uint16_t(count < 0 ? items.size() : size_t(count)));
  for (const ContainerItem& item : items) WriteContainerItem(w, item);
  return w.Finish(true);
}

Bytes AddToContainerPacket(const ContainerItem& item) {
  Writer w(0x25);
  WriteContainerItem(w, item);
  return w.Finish(false);
}

Bytes DragRejectPacket(uint8_t reason) { return Writer(0x27).U8(reason).Finish(false); }

Bytes CorpseEquipmentPacket(uint32_t corpse, const std::vector<CorpseEntry>& entries) {
  Writer w(0x89);
  w.LengthField().U32(corpse);
  for (const CorpseEntry& entry : entries) w.U8(entry.layer).U32(entry.item);
  // The zero stands where the next entry's layer would, so an entry with layer 0 would read as the
  // end.
  return w.U8(0).Finish(true);
}

Bytes PropertiesPacket(uint32_t serial, uint32_t revision, const std::vector<Property>& properties, bool terminated) {
  Writer w(0xD6);
  w.LengthField().U16(1).U32(serial).U8(0).U8(0).U32(revision);
  for (const Property& property : properties) {
    // The length is in bytes, not characters: "ab" as UCS-2 counts 4.
    w.U32(property.message).U16(uint16_t(property.arguments.size())).Raw(property.arguments);
  }
  if (terminated) w.U32(0);
  return w.Finish(true);
}

// Each char becomes one unit with a zero high byte, so "A" gives 41 00. This suits Latin-1 text; a
// multi-byte UTF-8 character would become several units.
Bytes Ucs2LittleEndian(const std::string& text) {
  Bytes bytes;
  for (char c : text) bytes.insert(bytes.end(), {uint8_t(c), 0});
  return bytes;
}

Bytes MapChangePacket(uint8_t map) { return Extended(0x08).U8(map).Finish(true); }

Bytes PropertyRevisionPacket(uint32_t serial, uint32_t revision) {
  return Extended(0x10).U32(serial).U32(revision).Finish(true);
}

Bytes SpellbookPacket(uint32_t book, uint16_t art, const std::array<uint8_t, 8>& mask) {
  Writer w = Extended(0x1B);
  w.U16(1).U32(book).U16(art).U16(1);
  // The mask goes out in array order, so the caller settles which byte comes first.
  for (uint8_t byte : mask) w.U8(byte);
  return w.Finish(true);
}

Bytes WalkAcknowledgePacket(uint8_t sequence, uint8_t notoriety) {
  return Writer(0x22).U8(sequence).U8(notoriety).Finish(false);
}

// As in 0x20, the direction comes before z; the order differs from 0x78.
Bytes WalkRefusePacket(uint8_t sequence, int x, int y, uint8_t direction, int z) {
  return Writer(0x21).U8(sequence).U16(uint16_t(x)).U16(uint16_t(y)).U8(direction).S8(z).Finish(false);
}

}  // namespace testshard
