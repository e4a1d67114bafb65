/*
 * Maps control names to ids through an order-sensitive hash, so lookups never compare the names
 * themselves.
 */
#include "gui/ControlNames.h"

namespace GUI {

uint32_t ControlNames::Hash(const std::string& name) {
  uint8_t a = 0, b = 0, c = 0, d = 0;
  for (unsigned char byte : name) {
    a = uint8_t(a + byte);
    b = uint8_t(b + a);
    c = uint8_t(c + b);
    d = uint8_t(d + c);
  }
  // "ab" ends with a=195, b=36, c=133 and d=230, each sum taken modulo 256.
  return uint32_t(d) << 24 | uint32_t(c) << 16 | uint32_t(b) << 8 | a;
}

void ControlNames::RegisterControlName(const std::string& name, int32_t id) { ids_.emplace(Hash(name), id); }

int32_t ControlNames::FindControlId(const std::string& name) const {
  auto it = ids_.find(Hash(name));
  return it == ids_.end() ? 0 : it->second;
}

}  // namespace GUI
