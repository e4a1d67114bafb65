#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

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

// Speech: 8-bit and Unicode speech, localised messages, damage numbers.
void HandleSpeech(cClient& client, ByteReader& packet);
void HandleUnicodeSpeech(cClient& client, ByteReader& packet);
void HandleLocalizedMessage(cClient& client, ByteReader& packet);
void HandleDamage(cClient& client, ByteReader& packet);
// Choices: target cursor, item-list menu, dye window, context menu.
void HandleTargetCursor(cClient& client, ByteReader& packet);
void HandleMenuItems(cClient& client, ByteReader& packet);
void HandleDyeWindow(cClient& client, ByteReader& packet);
void HandleContextMenu(cClient& client, ByteReader& packet);
// Cues: sound, music, 3D effects, map dialog.
void HandleSound(cClient& client, ByteReader& packet);
void HandleMusic(cClient& client, ByteReader& packet);
void HandleEffect(cClient& client, ByteReader& packet);
void HandleMapDialog(cClient& client, ByteReader& packet);
// Vendors and secure trade: buy and sell lists, the end of a purchase or sale, the trade window.
void HandleBuyList(cClient& client, ByteReader& packet);
void HandleSellList(cClient& client, ByteReader& packet);
void HandleBuyDone(cClient& client, ByteReader& packet);
void HandleSecureTrade(cClient& client, ByteReader& packet);
// Server dialogs.
void HandleGump(cClient& client, ByteReader& packet);
// 0xBF, split by its subcommand.
void HandleExtended(cClient& client, ByteReader& packet);

// A UCS-2 text of the wire (big-endian, `count` bytes, up to its first zero unit and at most
// 4095 characters) in the locale's character set, a character the set lacks as "?".
std::string LocalFromWire(const uint8_t* bytes, size_t count);
