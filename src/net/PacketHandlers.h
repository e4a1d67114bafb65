#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ByteReader.h"

class cClient;
struct ContainedItem;

// A handler gets its whole packet, id at offset 0, through the bounded cursor. A read past the
// packet's end yields 0 and is logged with the packet id and offset after the handler returns.
using PacketHandler = void (*)(cClient& client, ByteReader& packet);

// The handler of every packet id: where packet 0xNN is handled is one look at PacketHandlers.cpp.
// Null for an id the client does not know; such a packet is reported and skipped.
const std::array<PacketHandler, 256>& PacketHandlers();

// Whether a whole entry of `size` bytes follows. When not, the packet is marked short, which
// the dispatch logs with the packet's id, and the caller stops reading entries: a count or a
// list from the server is applied only as far as whole entries lie in the packet.
inline bool WholeEntry(ByteReader& packet, size_t size) {
  if (packet.Has(size)) return true;
  packet.Skip(size);
  return false;
}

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
// The vendor's part of 0x24: true when the container opened holds the goods of the vendor whose
// list came, which it keeps as the vendor container.
bool TakeVendorContainer(uint32_t container, int gump);
// The trade's part of 0x25: true when the item went into a trade box, which reports it and keeps
// nothing.
bool ReportTradeItem(cClient& client, const ContainedItem& item);
// Server dialogs.
void HandleGump(cClient& client, ByteReader& packet);
// 0xBF, split by its subcommand.
void HandleExtended(cClient& client, ByteReader& packet);

// A UCS-2 text of the wire (big-endian, `count` bytes, up to its first zero unit and at most
// 4095 characters) in the locale's character set, a character the set lacks as "?".
std::string LocalFromWire(const uint8_t* bytes, size_t count);

// Mobiles: appearing, moving, the player's place, status, skills, fight, death, animation,
// light level and paperdoll.
void HandleMobile(cClient& client, ByteReader& packet);
void HandleMobileMoving(cClient& client, ByteReader& packet);
void HandlePlayer(cClient& client, ByteReader& packet);
void HandleStatus(cClient& client, ByteReader& packet);
void HandleStatChange(cClient& client, ByteReader& packet);
void HandleSkills(cClient& client, ByteReader& packet);
void HandleWarMode(cClient& client, ByteReader& packet);
void HandleAttackReply(cClient& client, ByteReader& packet);
void HandleDeath(cClient& client, ByteReader& packet);
void HandleAnimation(cClient& client, ByteReader& packet);
void HandleLightLevel(cClient& client, ByteReader& packet);
void HandlePaperdoll(cClient& client, ByteReader& packet);

// Walking: the server's answers to the player's steps.
void HandleWalkAcknowledged(cClient& client, ByteReader& packet);
void HandleWalkRefused(cClient& client, ByteReader& packet);

// Items: in the world, deleted, worn, in containers, on corpses, their properties.
void HandleWorldItem(cClient& client, ByteReader& packet);
void HandleDelete(cClient& client, ByteReader& packet);
void HandleWornItem(cClient& client, ByteReader& packet);
void HandleOpenContainer(cClient& client, ByteReader& packet);
void HandleContainerContents(cClient& client, ByteReader& packet);
void HandleAddToContainer(cClient& client, ByteReader& packet);
void HandleDragRejected(cClient& client, ByteReader& packet);
void HandleCorpseEquipment(cClient& client, ByteReader& packet);
void HandleProperties(cClient& client, ByteReader& packet);

// The subcommands of 0xBF that concern the world; each reads on from offset 5.
void HandleMapChange(cClient& client, ByteReader& packet);
void HandlePropertyRevision(cClient& client, ByteReader& packet);
void HandleSpellbookContents(cClient& client, ByteReader& packet);
