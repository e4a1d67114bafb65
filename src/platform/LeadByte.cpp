#include "platform/LeadByte.h"

#include <cstdlib>
#include <cwchar>

namespace Platform {

LeadByteTest pLeadByteTest = IsLocaleLeadByte;

bool IsLocaleLeadByte(uint8_t byte) {
  if (MB_CUR_MAX != 2) return false;
  // A byte that is only the start of a character leaves the conversion waiting for more.
  const char text = char(byte);
  mbstate_t state{};
  return mbrlen(&text, 1, &state) == size_t(-2);
}

}  // namespace Platform
