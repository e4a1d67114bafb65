/*
 * Maps packet ids to the functions that handle them. The table is built on the first call to
 * PacketHandlers and is read-only from then on, so every caller shares one copy.
 */
#include "net/PacketHandlers.h"

#include <cstdint>
#include <initializer_list>

namespace {

std::array<PacketHandler, 256> BuildHandlers() {
  // The braces set every entry to null, so an id given no handler below reads as unknown.
  std::array<PacketHandler, 256> handlers{};
  handlers[0x33] = HandlePause;
  handlers[0x73] = HandlePing;
  handlers[0x8C] = HandleRelay;

  handlers[0xA8] = HandleServerList;
  handlers[0x82] = HandleLoginDenied;
  handlers[0x53] = HandleWorldError;
  handlers[0xA9] = HandleCharacterList;
  handlers[0x86] = HandleCharacterListUpdate;
  handlers[0x1B] = HandleLoginConfirm;

  handlers[0x1C] = HandleSpeech;
  handlers[0xAE] = HandleUnicodeSpeech;
  handlers[0xC1] = HandleLocalizedMessage;
  handlers[0x6C] = HandleTargetCursor;
  handlers[0x7C] = HandleMenuItems;
  handlers[0x95] = HandleDyeWindow;
  handlers[0x54] = HandleSound;
  handlers[0x6D] = HandleMusic;
  handlers[0xC7] = HandleEffect;
  handlers[0x90] = HandleMapDialog;

  handlers[0x78] = HandleMobile;
  handlers[0x77] = HandleMobileMoving;
  handlers[0x20] = HandlePlayer;
  handlers[0x11] = HandleStatus;
  // These three ids share one handler, which can tell them apart by the id at offset 0.
  handlers[0xA1] = HandleStatChange;
  handlers[0xA2] = HandleStatChange;
  handlers[0xA3] = HandleStatChange;
  handlers[0x3A] = HandleSkills;
  handlers[0x72] = HandleWarMode;
  handlers[0xAA] = HandleAttackReply;
  handlers[0xAF] = HandleDeath;
  handlers[0x6E] = HandleAnimation;
  handlers[0x4F] = HandleLightLevel;
  handlers[0x88] = HandlePaperdoll;

  handlers[0x22] = HandleWalkAcknowledged;
  handlers[0x21] = HandleWalkRefused;

  handlers[0x1A] = HandleWorldItem;
  handlers[0x1D] = HandleDelete;
  handlers[0x2E] = HandleWornItem;
  handlers[0x24] = HandleOpenContainer;
  handlers[0x3C] = HandleContainerContents;
  handlers[0x25] = HandleAddToContainer;
  handlers[0x27] = HandleDragRejected;
  handlers[0x89] = HandleCorpseEquipment;
  handlers[0xD6] = HandleProperties;
  // Subcommands are numbered apart from packet ids: 0x22 is damage under 0xBF but a confirmed step
  // in this table.
  handlers[0xBF] = HandleExtended;

  handlers[0x74] = HandleBuyList;
  handlers[0x9E] = HandleSellList;
  handlers[0x3B] = HandleBuyDone;
  handlers[0x6F] = HandleSecureTrade;
  handlers[0xB0] = HandleGump;

  // Read and ignored.
  for (uint8_t id : {0x4E, 0x55, 0x5A, 0x5B, 0x65, 0x69, 0x76, 0x93, 0x99, 0xA6, 0xB9, 0xBC, 0xC8, 0xDC}) {
    // A handler that does nothing keeps these ids from counting as unknown. The loop runs last, so
    // an id listed here would lose a handler assigned above.
    handlers[id] = IgnorePacket;
  }
  return handlers;
}

}  // namespace

const std::array<PacketHandler, 256>& PacketHandlers() {
  static const std::array<PacketHandler, 256> handlers = BuildHandlers();
  return handlers;
}

void IgnorePacket(cClient&, ByteReader&) {}
