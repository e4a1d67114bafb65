// Item and mobile properties (tooltips): the server announces a revision of an object's
// properties (0xBF 0x10), the client asks for those it does not have, and the server sends
// them as localised messages with arguments (0xD6).

#include <string>
#include <vector>

#include "ByteReader.h"
#include "Config.h"
#include "Logger.h"
#include "SplitString.h"
#include "loaders/ClilocLoader.h"
#include "net/Client.h"
#include "net/Packet.h"
#include "net/PacketHandlers.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"

namespace {

// The arguments of a message, UCS-2 on the wire, as 8-bit text: of each character's two bytes
// the later non-zero one is kept, so a character beyond 8 bits comes out as its low byte, and
// the first zero character ends the text. An odd last byte is no character.
std::string ArgumentText(const uint8_t* bytes, size_t length) {
  std::string text(length / 2, '\0');
  for (size_t i = 0; i < text.size() * 2; ++i) {
    if (bytes[i] != 0) text[i / 2] = char(bytes[i]);
  }
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  return text;
}

void SendPropertyRequest(cClient& client, uint32_t serial) {
  cPacket packet;
  packet.Begin(0xBF);
  packet.PutU16(0x0010);
  packet.PutU32(serial);
  client.Send(packet);
}

}  // namespace

// 0xD6 properties: the object, its revision, then messages with their arguments up to a zero
// message number. They become the object's tooltip lines, only while tooltips and localised
// messages are both on.
void HandleProperties(cClient&, ByteReader& packet) {
  if (!AOSTOOLTIPS || !USE_CLILOCS) return;
  packet.Skip(5);
  const uint32_t serial = packet.U32BE();
  packet.Skip(2);
  const uint32_t revision = packet.U32BE();
  if (packet.Failed()) return;
  cCharacter* character = pCharacterList.Get(serial);
  cDynamicObject* item = pDynamicObjectList.Get(serial);
  if (character) character->tooltipLines.clear(), character->tooltipRevision = revision;
  if (item) item->tooltipLines.clear(), item->tooltipRevision = revision;
  bool oddLogged = false;
  while (WholeEntry(packet, 4)) {
    const int32_t number = packet.S32BE();
    if (number == 0 || !WholeEntry(packet, 2)) break;
    const size_t length = packet.U16BE();
    if (!WholeEntry(packet, length)) break;
    if (length % 2 && !oddLogged) {
      pLog.Write("NET | Packet 0xD6: message %d has arguments of %zu bytes; the last one is left out", number, length);
      oddLogged = true;
    }
    std::vector<std::string> arguments;
    SplitString(ArgumentText(packet.Here(), length), "\t", arguments);
    packet.Skip(length);
    const std::string line = pClilocLoader.GetMessageWithArguments(number, arguments);
    if (character) character->tooltipLines.push_back(line);
    if (item) item->tooltipLines.push_back(line);
  }
}

// 0xBF 0x10 property revision: the client asks for properties it does not have in that
// revision.
void HandlePropertyRevision(cClient& client, ByteReader& packet) {
  const uint32_t serial = packet.U32BE();
  const uint32_t revision = packet.U32BE();
  const cCharacter* character = pCharacterList.Get(serial);
  const cDynamicObject* item = pDynamicObjectList.Get(serial);
  if ((character && character->tooltipRevision == revision) || (item && item->tooltipRevision == revision)) return;
  SendPropertyRequest(client, serial);
}
