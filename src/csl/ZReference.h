#pragma once

#include <cstdint>
#include <cstring>

#include "csl/ZString.h"

// Reference texts name a variable and its indexes, such as m[2][0].
namespace ZReference {

// The length of the name part, up to the first "[".
int32_t nameLength(const ZString& text);
// True when name is the first length bytes of text.
inline bool sameName(const ZString& name, const ZString& text, int32_t length) {
  // Most names differ in their length or their first byte: those need no call to memcmp.
  return name.length() == length &&
         (length == 0 || (name.text()[0] == text.text()[0] &&
                          memcmp(name.text(), text.text(), static_cast<size_t>(length)) == 0));
}
// Reads one group "[" digits "]" at pos (counting from 0) and moves pos past it; -1 when the
// text there is no such group.
int64_t readIndex(const ZString& text, int32_t& pos);

}  // namespace ZReference
