#include "net/PacketHandlers.h"

#include <cstdint>
#include <initializer_list>

namespace {

std::array<PacketHandler, 256> BuildHandlers() {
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
  handlers[0xBF] = HandleExtended;

  handlers[0x74] = HandleBuyList;
  handlers[0x9E] = HandleSellList;
  handlers[0x3B] = HandleBuyDone;
  handlers[0x6F] = HandleSecureTrade;
  handlers[0xB0] = HandleGump;

  // Read and ignored.
  for (uint8_t id : {0x4E, 0x55, 0x5A, 0x5B, 0x65, 0x69, 0x76, 0x93, 0x99, 0xA6, 0xB9, 0xBC, 0xC8, 0xDC}) {
    handlers[id] = IgnorePacket;
  }
  // Known packets whose handlers are not in yet: framed and passed over quietly.
  for (uint8_t id : {0x11, 0x1A, 0x1D, 0x20, 0x21, 0x22, 0x24, 0x25, 0x27, 0x2E, 0x3A, 0x3C, 0x4F, 0x6E,
                     0x72, 0x77, 0x78, 0x88, 0x89, 0xA1, 0xA2, 0xA3, 0xAA, 0xAF, 0xD6}) {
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
