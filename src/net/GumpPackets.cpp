// Server dialogs: the gump packet that describes one, and the reply its buttons send.

#include <cstdio>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "gui/Container.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "net/GumpBuilder.h"
#include "net/GumpLayout.h"
#include "net/Packet.h"
#include "net/PacketHandlers.h"

namespace {

// A text of the dialog's list; an empty one is shown as a blank.
std::string DialogText(const uint8_t* bytes, size_t count) {
  const std::string text = count ? LocalFromWire(bytes, count) : std::string();
  return text.empty() ? " " : text;
}

}  // namespace

// 0xB0 gump: the header, the layout and the texts, then the dialog joins the root at once. A
// layout or a text list that runs past the packet makes no dialog.
void HandleGump(cClient&, ByteReader& packet) {
  packet.Skip(1);
  const int size = packet.U16BE();
  GumpHeader header;
  header.serial = packet.U32BE();
  header.gumpId = packet.U32BE();
  header.x = packet.S32BE();
  header.y = packet.S32BE();
  if (packet.Failed()) return;
  printf("[GumpDialog (Size: %d, ID: %d, GumpID: %d, Position(%d, %d))]\n", size, int32_t(header.serial),
         int32_t(header.gumpId), header.x, header.y);
  // The layout is a zero-terminated text within its length.
  const std::string layout = packet.FixedString(packet.U16BE());
  const size_t count = packet.U16BE();
  std::vector<std::string> texts;
  for (size_t i = 0; i < count && !packet.Failed(); ++i) {
    const size_t bytes = size_t(packet.U16BE()) * 2;
    if (packet.Has(bytes)) texts.push_back(DialogText(packet.Here(), bytes));
    packet.Skip(bytes);
  }
  if (packet.Failed()) return;
  pGUIHandler.AddControl(BuildGumpDialog(header, ParseGumpLayout(layout), texts));
}

void cClient::SendGumpReply(uint32_t serial, uint32_t gumpId, int32_t replyId) {
  cPacket packet;
  packet.Begin(0xB1);
  packet.PutU32(serial);
  packet.PutU32(gumpId);
  packet.PutU32(uint32_t(replyId));
  packet.PutU32(0);  // no switches
  packet.PutU32(0);  // no text entries
  Send(packet);
}
