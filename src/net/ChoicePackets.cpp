// The server's requests for a choice: the target cursor, item-list menus, dye windows and
// context menus. Counted lists are read only as far as whole entries lie in the packet; a list
// that runs past its packet raises nothing.

#include <string>
#include <vector>

#include "ByteReader.h"
#include "Logger.h"
#include "ScriptCall.h"
#include "net/Client.h"
#include "net/NetworkState.h"
#include "net/PacketHandlers.h"

namespace {

constexpr uint16_t kPopupHasColour = 0x20;

}  // namespace

// 0x6C target cursor: the game shows the cursor first, then the script's target function,
// when one waits, runs once.
void HandleTargetCursor(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  const int type = packet.U8();
  const uint32_t cursor = packet.U32BE();
  if (packet.Failed()) return;
  if (client.OnTargetCursor) client.OnTargetCursor(cursor, type);
  // Emptied before the call, so that a function that waits for the next target keeps its name.
  std::string function;
  function.swap(client.targetFunction);
  if (!function.empty()) pScriptCall(function, {});
}

// 0x7C item-list menu: its entries can be read only while OnMenuItems runs.
void HandleMenuItems(cClient& client, ByteReader& packet) {
  packet.Skip(3);
  const uint32_t dialog = packet.U32BE();
  const uint16_t menu = packet.U16BE();
  const std::string title = packet.FixedString(packet.U8());
  const int count = packet.U8();
  std::vector<std::string> texts;
  std::vector<int32_t> models;
  for (int i = 0; i < count && !packet.Failed(); ++i) {
    models.push_back(packet.U16BE());
    packet.Skip(2);  // the hue
    texts.push_back(packet.FixedString(packet.U8()));
  }
  if (packet.Failed()) return;
  client.menuTexts = std::move(texts);
  client.menuModels = std::move(models);
  if (client.OnMenuItems) client.OnMenuItems(dialog, menu, count, title.c_str());
  client.menuTexts.clear();
  client.menuModels.clear();
}

// 0x95 dye window.
void HandleDyeWindow(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  const uint32_t serial = packet.U32BE();
  packet.Skip(2);
  const int art = packet.U16BE();
  if (packet.Failed()) return;
  if (client.OnDyeWindow) client.OnDyeWindow(serial, art);
}

// 0xBF/0x14 context menu: the entries' text ids and tags, shown where the player clicked.
void HandleContextMenu(cClient& client, ByteReader& packet) {
  pLog.Write("DISPLAY POPUP");
  client.popupIds.clear();
  client.popupTags.clear();
  packet.Seek(7);
  const uint32_t serial = packet.U32BE();
  const int count = packet.U8();
  if (packet.Failed()) return;
  netContextMenuSerial = serial;
  std::vector<uint16_t> ids, tags;
  for (int i = 0; i < count && !packet.Failed(); ++i) {
    tags.push_back(packet.U16BE());
    ids.push_back(packet.U16BE());
    if (packet.U16BE() & kPopupHasColour) packet.Skip(2);
  }
  if (packet.Failed()) return;
  client.popupIds = std::move(ids);
  client.popupTags = std::move(tags);
  if (client.OnDisplayPopup) {
    client.OnDisplayPopup(static_cast<int>(client.popupIds.size()), client.popupClickX, client.popupClickY);
  }
}
