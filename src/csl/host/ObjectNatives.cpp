// The world-item natives: the contents of a container and an item's fields.

#include "csl/host/GameNatives.h"
#include "csl/host/NativeArgs.h"
#include "renderer/DynamicObjects.h"

namespace {

// Null when no item has the serial; the getters below then answer "0".
const cDynamicObject* Item(ZCsl* csl) { return pDynamicObjectList.Get(uint32_t(native::Int(csl, "id"))); }

}  // namespace

ZString object_getcontentcount(ZCsl* csl) {
  const uint32_t container = uint32_t(native::Int(csl, "id"));
  uint32_t count = 0;
  // The comparison adds 1 or 0 for each item. Only direct children count: a coin in a bag inside
  // the chest is counted for the bag, not for the chest.
  for (const auto& entry : pDynamicObjectList.GetItems()) count += entry.second->parent == container;
  return native::Unsigned(count);
}

// The items are counted in ascending serial order, the list's own.
ZString object_getcontententry(ZCsl* csl) {
  const uint32_t container = uint32_t(native::Int(csl, "id"));
  int32_t index = native::Int(csl, "index");
  for (const auto& [serial, item] : pDynamicObjectList.GetItems()) {
    // The index drops only on items of this container, since the parent is tested first. With
    // index 1 the first match lowers it to 0 and the second is returned.
    if (item->parent == container && index-- == 0) return native::Unsigned(serial);
  }
  // An index past the last item answers "0".
  return native::Ok();
}

ZString object_gethue(ZCsl* csl) {
  const cDynamicObject* item = Item(csl);
  return item ? native::Unsigned(item->hue) : native::Ok();
}

ZString object_getbody(ZCsl* csl) {
  const cDynamicObject* item = Item(csl);
  return item ? native::Signed(int32_t(item->tileId)) : native::Ok();
}

ZString object_getquantity(ZCsl* csl) {
  const cDynamicObject* item = Item(csl);
  return item ? native::Signed(int32_t(item->amount)) : native::Ok();
}

ZString object_getparent(ZCsl* csl) {
  const cDynamicObject* item = Item(csl);
  return item ? native::Unsigned(item->parent) : native::Ok();
}

ZString object_getposition(ZCsl* csl) {
  // For an unknown item x, y and z are left as the script had them, and the answer is "0" in both
  // cases.
  if (const cDynamicObject* item = Item(csl)) {
    csl->set("x", native::Signed(item->x));
    csl->set("y", native::Signed(item->y));
    csl->set("z", native::Signed(item->z));
  }
  return native::Ok();
}
