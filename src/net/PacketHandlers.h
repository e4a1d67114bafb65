#pragma once

#include <array>

class ByteReader;
class cClient;

// A handler gets its whole packet, id at offset 0, through the bounded cursor. A read past the
// packet's end yields 0 and is logged with the packet id and offset after the handler returns.
using PacketHandler = void (*)(cClient& client, ByteReader& packet);

// The handler of every packet id: where packet 0xNN is handled is one look at PacketHandlers.cpp.
// Null for an id the client does not know; such a packet is reported and skipped.
const std::array<PacketHandler, 256>& PacketHandlers();

// Packets that the table frames and nothing reads.
void IgnorePacket(cClient& client, ByteReader& packet);

// Connection: pause, ping and relay.
void HandlePause(cClient& client, ByteReader& packet);
void HandlePing(cClient& client, ByteReader& packet);
void HandleRelay(cClient& client, ByteReader& packet);

// The login road: shard list, refusals, character lists, login confirmation.
void HandleServerList(cClient& client, ByteReader& packet);
void HandleLoginDenied(cClient& client, ByteReader& packet);
void HandleWorldError(cClient& client, ByteReader& packet);
void HandleCharacterList(cClient& client, ByteReader& packet);
void HandleCharacterListUpdate(cClient& client, ByteReader& packet);
void HandleLoginConfirm(cClient& client, ByteReader& packet);
