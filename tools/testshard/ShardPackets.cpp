/*
 * Builds the packets of login and world entry, each from its arguments alone. The two character
 * list packets share one writer for their slots, so their layouts cannot drift apart. Counts in
 * the lists may be overridden to claim more or fewer entries than are written.
 */
#include "testshard/ShardPackets.h"

#include "testshard/PacketWriter.h"

namespace testshard {

Bytes ShardListPacket(const std::vector<Shard>& shards, int count) {
  Writer w(0xA8);
  // The header takes 6 bytes and each shard 40, so two shards give 86 bytes whatever `count`
  // claims.
  w.LengthField().U8(0x5D).U16(static_cast<uint16_t>(count < 0 ? shards.size() : size_t(count)));
  for (const Shard& shard : shards) {
    w.U16(shard.index).Field(shard.name, 32).U8(0).U8(0).U8(1).U8(0).U8(0).U8(127);
  }
  return w.Finish(true);
}

Bytes RelayPacket(const std::array<uint8_t, 4>& address, uint16_t port, uint32_t key) {
  Writer w(0x8C);
  for (uint8_t part : address) w.U8(part);
  return w.U16(port).U32(key).Finish(false);
}

namespace {

void WriteSlots(Writer& w, const CharacterList& list) {
  w.LengthField().U8(static_cast<uint8_t>(list.slotCount < 0 ? list.slots.size() : size_t(list.slotCount)));
  // A slot is 60 bytes, the name and 30 zeros; an empty name still takes its whole slot, which
  // keeps the later slots at their index.
  for (const std::string& name : list.slots) w.Field(name, 30).Zeros(30);
}

}  // namespace

Bytes CharacterListPacket(const CharacterList& list) {
  Writer w(0xA9);
  WriteSlots(w, list);
  w.U8(static_cast<uint8_t>(list.cityCount < 0 ? list.cities.size() : size_t(list.cityCount)));
  for (const CharacterList::City& city : list.cities) w.U8(city.index).Field(city.name, 31).Field(city.area, 31);
  return w.Finish(true);
}

Bytes CharacterListUpdatePacket(const CharacterList& list) {
  Writer w(0x86);
  WriteSlots(w, list);
  return w.Finish(true);
}

Bytes LoginDeniedPacket(uint8_t reason) { return Writer(0x82).U8(reason).Finish(false); }

Bytes WorldErrorPacket(uint8_t code) { return Writer(0x53).U8(code).Finish(false); }

Bytes LoginConfirmPacket(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction) {
  Writer w(0x1B);
  w.U32(serial).Zeros(4).U16(body).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y)).U8(0);
  // The height goes out as a two's complement byte, so -5 becomes 0xFB and only -128 to 127
  // survive. The closing zeros bring the packet to 37 bytes.
  w.U8(static_cast<uint8_t>(static_cast<int8_t>(z))).U8(direction).Zeros(19);
  return w.Finish(false);
}

Bytes PausePacket(uint8_t mode) { return Writer(0x33).U8(mode).Finish(false); }

Bytes PingPacket(uint8_t sequence) { return Writer(0x73).U8(sequence).Finish(false); }

}  // namespace testshard
