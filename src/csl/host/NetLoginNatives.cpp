// The natives of the login road: the shard and character lists and the player's choices.

#include "Config.h"
#include "csl/host/NativeArgs.h"
#include "csl/host/NetNatives.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"

namespace {

constexpr int32_t kLastCharacterIndex = 4;

// The list entry at the script's index, or null past either end.
const ListEntry* Entry(const std::vector<ListEntry>& list, int32_t index) {
  return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}

}  // namespace

ZString net_getserverlist(ZCsl* csl) {
  if (!pClient) return native::None();
  const ListEntry* entry = Entry(pClient->Servers(), native::Int(csl, "index"));
  if (!entry || entry->name.empty()) return native::None();
  if (native::Count(csl) > 1) csl->set("id", native::Signed(entry->id & 0xFFFF));
  return native::String(entry->GetName());
}

ZString net_selectserver(ZCsl* csl) {
  const int32_t id = IS_POL ? 1 : native::Int(csl, "id");
  if (pClient) pClient->SelectServer(uint16_t(id));
  return native::Ok();
}

// The list holds only the slots that have a character, so an index is not always a slot.
ZString net_getcharlist(ZCsl* csl) {
  if (!pClient) return native::None();
  const ListEntry* entry = Entry(pClient->Characters(), native::Int(csl, "index"));
  return entry ? native::String(entry->GetName()) : native::None();
}

ZString net_selectchar(ZCsl* csl) {
  const int32_t slot = native::Int(csl, "id");
  if (pClient) pClient->SelectCharacter(uint8_t(slot));
  return native::Ok();
}

ZString net_deletechar(ZCsl* csl) {
  const uint16_t index = uint16_t(native::Int(csl, "charindex"));
  if (index > kLastCharacterIndex) return native::Failed();
  if (pClient) pClient->DeleteCharacter(index);
  return native::Ok();
}

ZString net_getplayercharacter(ZCsl*) {
  return pClient ? native::Unsigned(pClient->GetPlayerSerial()) : native::None();
}
