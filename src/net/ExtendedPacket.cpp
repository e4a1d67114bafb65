// 0xBF, the extended packet: one handler per subcommand, the subcommand at offset 3.

#include "ByteReader.h"
#include "net/PacketHandlers.h"

void HandleExtended(cClient& client, ByteReader& packet) {
  // The seek is absolute, so each handler starts at offset 5, right behind the subcommand, and
  // counts its own skips from there.
  packet.Seek(3);
  const uint16_t subcommand = packet.U16BE();
  // A packet too short to hold a subcommand is dropped before any handler runs.
  if (packet.Failed()) return;
  switch (subcommand) {
    case 0x08:
      HandleMapChange(client, packet);
      break;
    case 0x10:
      HandlePropertyRevision(client, packet);
      break;
    case 0x14:
      HandleContextMenu(client, packet);
      break;
    case 0x1B:
      HandleSpellbookContents(client, packet);
      break;
    case 0x22:
      HandleDamage(client, packet);
      break;
    default:
      break;
  }
}
