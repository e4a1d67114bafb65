// The server's packets of the login road: the shard list, the refusals, the character lists
// and the login confirmation. Counts come from the server: entries are read only as far as
// whole ones lie in the packet.

#include "ByteReader.h"
#include "Logger.h"
#include "net/Client.h"
#include "net/PacketHandlers.h"

namespace {

constexpr size_t kShardSize = 40;
constexpr size_t kShardNameWidth = 32;
constexpr size_t kSlotSize = 60;
constexpr size_t kSlotNameWidth = 30;
constexpr size_t kCitySize = 63;
constexpr size_t kCityNameWidth = 31;
// What a server means when it gives no slot count.
constexpr size_t kDefaultSlots = 5;

// The character slots of 0xA9 and 0x86, from the slot count on; the empty ones are left out.
std::vector<ListEntry> ReadSlots(ByteReader& packet) {
  size_t count = packet.U8();
  if (count == 0) count = kDefaultSlots;
  std::vector<ListEntry> characters;
  for (size_t slot = 0; slot < count && WholeEntry(packet, kSlotSize); ++slot) {
    std::string name = packet.FixedString(kSlotNameWidth);
    packet.Skip(kSlotSize - kSlotNameWidth);  // the password field
    if (!name.empty()) characters.push_back({static_cast<int32_t>(slot), std::move(name)});
  }
  return characters;
}

}  // namespace

// 0xA8 shard list: flags, the shard count, then per shard its index and name.
void HandleServerList(cClient& client, ByteReader& packet) {
  packet.Skip(4);
  const size_t count = packet.U16BE();
  std::vector<ListEntry> servers;
  for (size_t i = 0; i < count && WholeEntry(packet, kShardSize); ++i) {
    const int32_t index = packet.U16BE();
    std::string name = packet.FixedString(kShardNameWidth);
    packet.Skip(kShardSize - 2 - kShardNameWidth);
    servers.push_back({index, std::move(name)});
  }
  client.ServerListReceived(std::move(servers));
}

// 0x82 login denied: the reasons 0 to 3 reach the script as the error codes 5 to 8.
void HandleLoginDenied(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  const int reason = packet.U8();
  pLog.Write("Login Denied: %i\n", reason);
  client.RaiseError(reason <= 3 ? reason + 5 : 0);
}

// 0x53 error while entering the world.
void HandleWorldError(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  pLog.Write("World entering Error: %i\n", packet.U8());
  client.RaiseError(0);
}

// 0xA9 character list: the slots, then the starting cities.
void HandleCharacterList(cClient& client, ByteReader& packet) {
  packet.Skip(3);
  client.CharacterListReceived(ReadSlots(packet));
  const size_t count = packet.U8();
  std::vector<ListEntry> cities;
  for (size_t i = 0; i < count && WholeEntry(packet, kCitySize); ++i) {
    const int32_t index = packet.U8();
    std::string name = packet.FixedString(kCityNameWidth);
    packet.Skip(kCitySize - 1 - kCityNameWidth);  // the area name
    cities.push_back({index, std::move(name)});
  }
  client.StartLocationsReceived(std::move(cities));
}

// 0x86 character list update: the slots alone.
void HandleCharacterListUpdate(cClient& client, ByteReader& packet) {
  packet.Skip(3);
  client.CharacterListReceived(ReadSlots(packet));
}

// 0x1B login confirmation: the player's serial, body, position and direction.
void HandleLoginConfirm(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  const uint32_t serial = packet.U32BE();
  packet.Skip(4);
  const uint16_t body = packet.U16BE();
  const int x = packet.U16BE();
  const int y = packet.U16BE();
  packet.Skip(1);
  const int z = packet.S8();
  const uint8_t direction = packet.U8();
  client.LoginConfirmed(serial, body, x, y, z, direction);
}
