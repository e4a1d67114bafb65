// The server's extended packet 0xBF: one packet id for many small commands, told apart by the
// 16-bit subcommand at offset 3.

#include "ByteReader.h"
#include "net/Client.h"
#include "net/MapChange.h"
#include "net/PacketHandlers.h"

namespace {

constexpr size_t kSpellMaskSize = 8;

}  // namespace

void HandleExtended(cClient& client, ByteReader& packet) {
  packet.Skip(3);
  switch (packet.U16BE()) {
    case 0x08:
      HandleMapChange(client, packet);
      break;
    case 0x10:
      HandlePropertyRevision(client, packet);
      break;
    case 0x1B:
      HandleSpellbookContents(client, packet);
      break;
    default:
      break;
  }
}

// 0xBF 0x08 map change: the map id.
void HandleMapChange(cClient&, ByteReader& packet) {
  const int id = packet.U8();
  if (!packet.Failed()) ChangeMap(id);
}

// 0xBF 0x1B spellbook contents, as a newer server sends them: the book, its art and the
// 64-bit mask of its spells.
void HandleSpellbookContents(cClient& client, ByteReader& packet) {
  packet.Skip(2);
  const uint32_t book = packet.U32BE();
  const int art = packet.U16BE();
  packet.Skip(2);
  uint8_t mask[kSpellMaskSize];
  if (!packet.Read(mask, sizeof(mask))) return;
  if (client.OnSpellbook) client.OnSpellbook(book, art, mask);
}
