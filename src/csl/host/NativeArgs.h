#pragma once

#include <cstdint>
#include <string>

#include "csl/ZCsl.h"

// How natives read their arguments and write their results. An argument is read by the name
// that the native's signature gives it; a native with optional parameters asks for the count
// first, since reading one that was not passed is an engine error. Numbers are read as the C
// library reads decimals (leading blanks, a sign, digits; no digits give 0), taken in 64 bits
// and cut to their low 32, so the signed and the unsigned text of one value read alike.
namespace native {

int32_t Count(ZCsl* csl);
int32_t Int(ZCsl* csl, const char* name);
std::string Text(ZCsl* csl, const char* name);

inline ZString Ok() { return ZString("0"); }
inline ZString Failed() { return ZString("-1"); }
inline ZString None() { return ZString(); }
inline ZString Signed(int32_t value) { return ZString(value); }
inline ZString Unsigned(uint32_t value) { return ZString(value); }
inline ZString Flag(bool value) { return ZString(value ? "1" : "0"); }
inline ZString String(const std::string& text) { return ZString(text.c_str(), int32_t(text.size())); }

}  // namespace native
