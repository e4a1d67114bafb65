#pragma once

#include <cstdint>
#include <iosfwd>

// The script engine's byte string and the type of every script value. A handle to a shared,
// reference-counted buffer that is copied only when a holder is about to change it, so values
// travel through the stack, variables and native calls for the price of a counter increment.
// Positions count from 1; 0 means "not found". The text may hold NUL bytes.
class ZString {
 public:
  ZString() : rec_(&empty_) { ++empty_.refs; }
  ZString(const char* text);  // NOLINT: C texts convert freely, as in every call site
  ZString(const char* text, int32_t length);
  explicit ZString(char c);
  explicit ZString(uint16_t value);
  explicit ZString(int32_t value);
  explicit ZString(uint32_t value);
  explicit ZString(double value);
  ZString(const ZString& other) : rec_(other.rec_) { ++rec_->refs; }
  ~ZString() { drop(rec_); }

  ZString& operator=(const ZString& other) {
    // The new holder counts first, so that assigning a string to itself keeps its record.
    Record* old = rec_;
    ++other.rec_->refs;
    rec_ = other.rec_;
    drop(old);
    return *this;
  }
  ZString& operator=(const char* text);
  void swap(ZString& other) {
    Record* rec = rec_;
    rec_ = other.rec_;
    other.rec_ = rec;
  }

  // A string of n bytes whose content the caller fills through buffer().
  static ZString newBuffer(int32_t n);

  int32_t length() const { return rec_->length; }
  const char* text() const { return rec_->text; }
  bool empty() const { return rec_->length == 0; }

  // Drops one holder of the shared record and returns how many are left.
  int32_t release();
  // A writable pointer to the text, after making the record private.
  char* buffer();

  char& operator[](int32_t position);
  int32_t indexOf(char c, int32_t start = 1) const;
  int32_t lastIndexOf(char c, int32_t start) const;
  int32_t countOf(char c) const;

  ZString subString(int32_t start, int32_t count = -1, char pad = ' ') const;
  ZString& padTo(int32_t n, char fill = ' ');
  ZString& trimLeading(char c = ' ');
  ZString& trimTrailing(char c = ' ');

  ZString& operator+=(const ZString& other);
  ZString& operator+=(const char* text);
  ZString& operator+=(char c);

  ZString& toLower();
  ZString lowerCopy() const;
  ZString escape() const;
  static ZString hex(unsigned char byte);
  static ZString readUntil(std::istream& in, char delimiter);

  // What is known of the text as a number. It is worked out once, kept with the shared text and
  // forgotten when the text changes, so a value used many times is read as a number once.
  enum class Number : uint8_t {
    unknown,
    none,     // not a number
    numeric,  // a number; number() is its value
    integer,  // an optional sign and up to 15 digits; number() is its value
  };
  Number numberKind() const { return rec_->kind; }
  double number() const { return rec_->number; }
  void rememberNumber(Number kind, double value) const {
    rec_->kind = kind;
    rec_->number = value;
  }

  // Byte order with unsigned bytes; the shorter of two equal prefixes is the smaller.
  static int compare(const ZString& a, const ZString& b);

 private:
  struct Record {
    int32_t refs;
    int32_t length;
    int32_t capacity;
    Number kind;
    char* text;
    double number;
  };

  explicit ZString(Record* rec) : rec_(rec) {}
  // Lets go of one holder of rec; the last one frees it. Never throws: a count that release()
  // has already taken to 0 is freed as well.
  static void drop(Record* rec) {
    if (rec->refs > 1) {
      --rec->refs;
    } else if (rec != &empty_) {
      freeRecord(rec);
    }
  }
  // The one empty record, which no handle owns, so its count never reaches 0 and it is never freed.
  static Record empty_;
  static Record* makeRecord(int32_t length);
  static Record* freshRecord(int32_t length);
  static char* inlineText(Record* rec);
  static Record* copyOf(const char* bytes, int32_t length);
  static Record* copyOf(const char* text);
  static void grow(Record* rec, int32_t n);
  static void freeRecord(Record* rec);
  void setInteger(int64_t value);
  void setSixteenths(int64_t sixteenths, double value);
  void makePrivate();
  void append(const char* bytes, int32_t count);
  void raiseIndex() const;

  Record* rec_;
};

ZString operator+(const ZString& a, const ZString& b);
ZString operator+(const ZString& a, const char* b);
ZString operator+(const char* a, const ZString& b);

bool operator==(const ZString& a, const ZString& b);
bool operator!=(const ZString& a, const ZString& b);
// Against a C text the comparison stops at the first NUL of either side.
bool operator==(const ZString& a, const char* b);
bool operator!=(const ZString& a, const char* b);
inline bool operator<(const ZString& a, const ZString& b) { return ZString::compare(a, b) < 0; }
inline bool operator<=(const ZString& a, const ZString& b) { return ZString::compare(a, b) <= 0; }
inline bool operator>(const ZString& a, const ZString& b) { return ZString::compare(a, b) > 0; }
inline bool operator>=(const ZString& a, const ZString& b) { return ZString::compare(a, b) >= 0; }
