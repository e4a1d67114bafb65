#pragma once

#include <cstdint>

// One text held both in a local character set and in UCS-2, converted between the two with
// iconv. It lives on its user's stack; both buffers are always terminated, whatever the input.
//
// Character set names are those the rest of the program uses: "UCS-2" is the big-endian form of
// the wire and the data files, "UCS-2-INTERNAL" the machine's own order (the TrueType renderer),
// and the empty name the character set of the current locale. The internal flag of every
// conversion picks "UCS-2-INTERNAL" when true and "UCS-2" when false.
class cUnicodeText {
 public:
  static constexpr int kMaxCharacters = 4095;

  // Only the terminators are written: the record is large and lives on busy stack frames.
  cUnicodeText() {
    local_[0] = 0;
    unicode_[0] = 0;
  }

  // Stores a local text and converts it to UCS-2 from the given character set ("ASCII" when
  // none is named). A length of 0 or less means the text's own length; at most 4095 bytes are
  // taken, and never more than the length, so an unterminated source of that many bytes is safe.
  void SetLocal(const char* text, int length, bool internal, const char* charset = nullptr);
  // Stores count UCS-2 units as they are (no byte swapping), up to the first zero unit and at
  // most 4095. The source need not be aligned: wire data can be passed in place.
  void SetUnicode(const void* units, int count);

  // The conversions themselves; false (and Length() 0) when iconv reports an error. A local
  // text that does not fit its buffer is cut after the last whole character that fits.
  bool LocalToUnicode(const char* charset, bool internal);
  bool UnicodeToLocal(const char* charset, bool internal);

  const char* Local() const { return local_; }
  const uint16_t* Unicode() const { return unicode_; }
  // Characters of the last successful conversion, without the terminator: UCS-2 units after
  // LocalToUnicode, bytes of local text after UnicodeToLocal. 0 after a failure or SetUnicode.
  int Length() const { return length_; }
  // Bytes of each buffer including its terminator.
  int LocalBytes() const { return localBytes_; }
  int UnicodeBytes() const { return unicodeBytes_; }

 private:
  char local_[kMaxCharacters + 1];
  uint16_t unicode_[kMaxCharacters + 1];
  int length_ = 0;
  int localBytes_ = 1;
  int unicodeBytes_ = 2;
};
