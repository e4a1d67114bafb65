#pragma once

#include <cstdint>

#include "csl/ZString.h"

// Reference texts name a variable and its indexes, such as m[2][0].
namespace ZReference {

// The length of the name part, up to the first "[".
int32_t nameLength(const ZString& text);
// Reads one group "[" digits "]" at pos (counting from 0) and moves pos past it; -1 when the
// text there is no such group.
int64_t readIndex(const ZString& text, int32_t& pos);

}  // namespace ZReference
