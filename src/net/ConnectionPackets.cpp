// The packets of the connection itself: pause, ping and relay.

#include "ByteReader.h"
#include "net/Client.h"
#include "net/PacketHandlers.h"

// 0x33 pause/resume.
void HandlePause(cClient& client, ByteReader&) { client.PauseReceived(); }

// 0x73 ping: answered with the very same bytes.
void HandlePing(cClient& client, ByteReader& packet) { client.Send(packet.Size(), packet.Here()); }

// 0x8C relay: the game server's IPv4 address in wire order, its port and the login key.
void HandleRelay(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  uint8_t address[4];
  packet.Read(address, sizeof(address));
  const uint16_t port = packet.U16BE();
  const uint32_t key = packet.U32BE();
  client.FollowRelay(address, port, key);
}
