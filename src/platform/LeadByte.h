#pragma once

#include <cstdint>

namespace Platform {

// Whether a byte starts a two-byte character of the current locale's character set. Only
// locales whose characters take at most two bytes have such bytes; in UTF-8 and in single-byte
// locales no byte is a lead byte.
bool IsLocaleLeadByte(uint8_t byte);

// The test that input fields use to keep the caret off the second byte of a character; tests
// install a predicate of their own.
using LeadByteTest = bool (*)(uint8_t byte);
extern LeadByteTest pLeadByteTest;

inline bool IsLeadByte(uint8_t byte) { return pLeadByteTest(byte); }

}  // namespace Platform
