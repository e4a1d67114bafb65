// The natives that read what the network client remembers and the lists the server sent:
// the last used values, the item-list menu, the context menu and the tooltips.

#include <string>
#include <vector>

#include "csl/host/NativeArgs.h"
#include "csl/host/NetNatives.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"

namespace {

// A last-used value, or "-1" without a client.
template <typename Value>
ZString Last(Value cClient::*field) {
  if (!pClient) return native::Failed();
  return ZString(pClient->*field);
}

// The entry at a position of a context-menu list; an empty text outside it.
ZString PopupEntry(ZCsl* csl, std::vector<uint16_t> cClient::*list) {
  if (!pClient) return native::None();
  const std::vector<uint16_t>& entries = pClient->*list;
  const int32_t position = native::Int(csl, "id");
  if (position < 0 || size_t(position) >= entries.size()) return native::None();
  return native::Unsigned(entries[size_t(position)]);
}

// The line of a tooltip's lines, checked first: an index outside them is an empty text.
template <typename Record>
ZString TooltipLine(const Record& record, int32_t index) {
  if (index < 0 || size_t(index) >= record.tooltipLines.size()) return native::None();
  return native::String(record.GetTooltipLine(size_t(index)));
}

}  // namespace

ZString net_lastobject(ZCsl*) { return Last(&cClient::lastObject); }
ZString net_lasttarget(ZCsl*) { return Last(&cClient::lastTarget); }
ZString net_lastskill(ZCsl*) { return Last(&cClient::lastSkill); }
ZString net_lastspell(ZCsl*) { return Last(&cClient::lastSpell); }

ZString net_getmenuitem(ZCsl* csl) {
  if (!pClient) return native::None();
  std::string text;
  int32_t model = 0;
  pClient->GetMenuItem(native::Int(csl, "index"), text, model);
  if (native::Count(csl) > 1) csl->set("model", native::Signed(model));
  return native::String(text);
}

ZString net_getpopupentry(ZCsl* csl) { return PopupEntry(csl, &cClient::popupIds); }
ZString net_getpopuptag(ZCsl* csl) { return PopupEntry(csl, &cClient::popupTags); }

// A character's tooltip first, else an item's; no client is needed.
ZString net_getaostooltip(ZCsl* csl) {
  const uint32_t serial = uint32_t(native::Int(csl, "id"));
  const int32_t index = native::Int(csl, "index");
  if (const cCharacter* character = pCharacterList.Get(serial)) return TooltipLine(*character, index);
  if (const cDynamicObject* item = pDynamicObjectList.Get(serial)) return TooltipLine(*item, index);
  return native::None();
}
