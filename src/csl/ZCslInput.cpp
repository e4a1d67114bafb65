/*
 * Splits script text into tokens, keeping one character read ahead in current_. readChar feeds
 * that character from a line buffer, and getSymbol skips blanks and comments, chooses a scanner by
 * the first character and leaves current_ just behind the token. The result goes both to the
 * record and to the engine's token_. begin has to run before the first getSymbol, because it loads
 * the first line and character. A current_ of -1 means the end of the text, and once ended_ is set
 * it stays that way.
 */
#include "csl/ZCslInput.h"

#include <fstream>

#include "csl/ZFileName.h"
#include "csl/ZNumber.h"
#include "csl/ZToken.h"

namespace {

bool isLetter(int32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$' || c == '_'; }
bool isDigit(int32_t c) { return c >= '0' && c <= '9'; }
bool isOctal(int32_t c) { return c >= '0' && c <= '7'; }

// The -1 for anything but a hex digit, the end of the text included, is what stops the digit
// loops.
int32_t hexValue(int32_t c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::unique_ptr<std::istream> openSource(const ZString& name) {
  // Binary mode leaves the line ends as they stand in the file; readChar turns a carriage return
  // into a blank.
  auto file = std::make_unique<std::ifstream>(name.text(), std::ios::binary);
  if (!file->is_open()) return nullptr;
  return file;
}

}  // namespace

ZCsl::InputFile::InputFile(ZCsl* csl, const ZString& fileName, std::istream& stream, InputFile* parent)
    : stream_(&stream), fileName_(fileName), parent_(parent), csl_(csl) {
  dropHashBang_ = true;
}

ZCsl::InputFile::InputFile(const ZString& fileName, ZCsl* csl, InputFile* parent)
    : stream_(nullptr), fileName_(fileName), parent_(parent), csl_(csl) {
  ZString name = withDefaultExtension(fileName, ".csl");
  owned_ = openSource(name);
  if (!owned_) {
    name = withDefaultExtension(fileName, ".css");
    owned_ = openSource(name);
  }
  if (!owned_) csl_->error("file cannot be opened ", name);
  stream_ = owned_.get();
}

// Each parent is unlinked before it is deleted, so its own destructor finds no chain to destroy;
// otherwise the records further out would be deleted twice. Whoever wants to drop one record and
// keep its parents must clear parent_ first.
ZCsl::InputFile::~InputFile() {
  InputFile* parent = parent_;
  while (parent) {
    InputFile* next = parent->parent_;
    parent->parent_ = nullptr;
    delete parent;
    parent = next;
  }
}

int32_t ZCsl::InputFile::depth() const {
  int32_t n = 0;
  for (const InputFile* f = this; f; f = f->parent_) ++n;
  return n;
}

void ZCsl::InputFile::begin() {
  readLine();
  bool drop = line_.length() > 0 && line_.text()[0] == '@';
  if (dropHashBang_ && line_.length() > 1 && line_.text()[0] == '#' && line_.text()[1] == '!') drop = true;
  if (drop) readLine();
  readChar();
}

void ZCsl::InputFile::readLine() {
  line_ = ZString::readUntil(*stream_, '\n');
  ++lineNumber_;
  position_ = 0;
}

void ZCsl::InputFile::invalidCharacter(int32_t c) {
  csl_->error("invalid character ", "hex " + ZString::hex(static_cast<unsigned char>(c)));
}

void ZCsl::InputFile::readChar() {
  if (ended_) {
    current_ = -1;
    return;
  }
  if (position_ < line_.length()) {
    // The cast keeps bytes from 128 up positive, so that byte 255 is not taken for the end mark
    // -1.
    int32_t c = static_cast<unsigned char>(line_.text()[position_++]);
    // Line ends within the buffer become blanks too. The '\n' that scanners see is made below,
    // when the next line is loaded.
    if (c == 9 || c == 10 || c == 13) {
      c = ' ';
    } else if (c == 26) {
      ended_ = true;
      c = -1;
    } else if (c < 32) {
      // Moves the recorded position to the bad byte itself, which may stand in the middle of a
      // token or a comment.
      tokenLine_ = lineNumber_;
      tokenColumn_ = position_;
      invalidCharacter(c);
    }
    current_ = c;
    return;
  }
  // Tested before reading on, so the last line is followed by -1 and not by a '\n'.
  if (stream_->peek() == std::char_traits<char>::eof()) {
    ended_ = true;
    current_ = -1;
    return;
  }
  readLine();
  current_ = '\n';
}

int32_t ZCsl::InputFile::getSymbol() {
  for (;;) {
    while (current_ == ' ' || current_ == '\n') readChar();
    if (current_ == -1) break;
    tokenLine_ = lineNumber_;
    tokenColumn_ = position_;
    // After a comment the loop starts again, as more blanks or comments may follow. The position
    // was recorded first, so an unclosed comment is reported where it begins.
    if (current_ == '/' && skipComment()) continue;
    break;
  }
  int32_t kind;
  if (current_ == -1) {
    kind = ZToken::endOfInput;
  } else if (isLetter(current_)) {
    kind = identifier();
  } else if (isDigit(current_)) {
    kind = number();
  } else if (current_ == '"' || current_ == '\'') {
    kind = string();
  } else {
    kind = punctuation();
  }
  tokenKind_ = kind;
  csl_->token_.kind = kind;
  // For other kinds the engine's text and value keep what an earlier token left there.
  if (kind == ZToken::identifier || kind == ZToken::string) csl_->token_.text = tokenText_;
  if (kind == ZToken::number) csl_->token_.value = tokenValue_;
  return kind;
}

bool ZCsl::InputFile::skipComment() {
  // Called at a "/": true when a comment was skipped.
  if (position_ >= line_.length()) return false;
  // position_ already stands behind the "/", so this looks ahead without reading. When it is no
  // comment, current_ is still "/" for punctuation() to handle.
  char next = line_.text()[position_];
  if (next == '/') {
    position_ = line_.length();
    readChar();
    return true;
  }
  if (next != '*') return false;
  readChar();
  readChar();
  for (;;) {
    if (current_ == -1) csl_->error("unexpected end of file ");
    if (current_ == '*') {
      readChar();
      if (current_ == '/') {
        readChar();
        return true;
      }
      continue;
    }
    readChar();
  }
}

int32_t ZCsl::InputFile::identifier() {
  ZString word;
  while (isLetter(current_) || isDigit(current_)) {
    word += static_cast<char>(current_);
    readChar();
  }
  int32_t kind = ZToken::keyword(word.text(), word.length());
  if (kind == ZToken::identifier) tokenText_ = word;
  return kind;
}

// A leading 0 selects the base: "0x1F" gives 31 and "017" gives 15, while "0.5" stays decimal.
// Fractions and exponents are read for decimal numbers only.
int32_t ZCsl::InputFile::number() {
  double value = 0;
  bool decimal = true;
  if (current_ == '0') {
    readChar();
    if (current_ == 'x' || current_ == 'X') {
      readChar();
      for (int32_t digit = hexValue(current_); digit >= 0; digit = hexValue(current_)) {
        value = value * 16 + digit;
        readChar();
      }
      decimal = false;
    } else if (isDigit(current_)) {
      while (isOctal(current_)) {
        value = value * 8 + (current_ - '0');
        readChar();
      }
      decimal = false;
    }
  } else {
    while (isDigit(current_)) {
      value = value * 10 + (current_ - '0');
      readChar();
    }
  }
  if (decimal && current_ == '.') {
    readChar();
    double f = 0.1;
    while (isDigit(current_)) {
      value += (current_ - '0') * f;
      f *= 0.1;
      readChar();
    }
    if (current_ == 'e' || current_ == 'E') {
      // The exponent is gathered as text and converted as a power of ten: "1.5e3" builds "1.0e3"
      // and multiplies 1.5 by 1000.
      ZString exponent("1.0e");
      readChar();
      if (current_ == '+' || current_ == '-') {
        exponent += static_cast<char>(current_);
        readChar();
      }
      while (isDigit(current_)) {
        exponent += static_cast<char>(current_);
        readChar();
      }
      value *= ZNumber::decimalValue(exponent);
    }
  }
  tokenValue_ = value;
  return ZToken::number;
}

int32_t ZCsl::InputFile::escape() {
  // Called after the backslash has been read; returns the byte it stands for.
  int32_t c = current_;
  if (c == '\n') csl_->error("newline in string constant ");
  if (c == -1) csl_->error("unexpected end of file ");
  switch (c) {
    case 'e': readChar(); return 27;
    case 'f': readChar(); return 12;
    case 'n': readChar(); return 10;
    case 'r': readChar(); return 13;
    case 't': readChar(); return 9;
    case 'x': {
      readChar();
      int32_t value = 0;
      // Takes at most two digits, so "\x41b" is byte 65 followed by the letter b.
      for (int32_t k = 0; k < 2 && hexValue(current_) >= 0; ++k) {
        value = value * 16 + hexValue(current_);
        readChar();
      }
      return value;
    }
    default:
      if (isOctal(c)) {
        int32_t value = 0;
        for (int32_t k = 0; k < 3 && isOctal(current_); ++k) {
          value = value * 8 + (current_ - '0');
          readChar();
        }
        // Three octal digits can exceed a byte: "\777" is 511 and becomes 255.
        return value & 0xFF;
      }
      // Any other character stands for itself, which is how a quote or a backslash gets into a
      // string.
      readChar();
      return c;
  }
}

int32_t ZCsl::InputFile::string() {
  int32_t quote = current_;
  ZString text;
  readChar();
  // Only the opening kind of quote ends the string; the other kind needs no escape. An escaped
  // quote never reaches this test, since escape() reads past it.
  while (current_ != quote) {
    if (current_ == '\n') csl_->error("newline in string constant ");
    if (current_ == -1) csl_->error("unexpected end of file ");
    if (current_ == '\\') {
      readChar();
      text += static_cast<char>(escape());
    } else {
      text += static_cast<char>(current_);
      readChar();
    }
  }
  readChar();
  tokenText_ = text;
  return ZToken::string;
}

int32_t ZCsl::InputFile::punctuation() {
  using namespace ZToken;
  int32_t c = current_;
  readChar();
  // Consumes the second character only on a match, so a single operator leaves it for the next
  // token. "+++" gives increment, then plus.
  auto followedBy = [this](int32_t next) {
    if (current_ != next) return false;
    readChar();
    return true;
  };
  switch (c) {
    case '{': return openBrace;
    case '}': return closeBrace;
    case '(': return openParen;
    case ')': return closeParen;
    case '[': return openBracket;
    case ']': return closeBracket;
    case '!': return followedBy('=') ? notEqual : notOp;
    case '&': return followedBy('&') ? logicalAnd : ampersand;
    case '|': return followedBy('|') ? logicalOr : (followedBy('=') ? catAssign : bar);
    case '*': return followedBy('=') ? timesAssign : times;
    case '\\': return followedBy('=') ? divideIntAssign : divideInt;
    case '%': return followedBy('=') ? modAssign : modulo;
    case '/': return followedBy('=') ? divideAssign : divide;
    case '+': return followedBy('+') ? increment : (followedBy('=') ? plusAssign : plus);
    case '-': return followedBy('-') ? decrement : (followedBy('=') ? minusAssign : minus);
    case '=': return followedBy('=') ? equal : assign;
    case '<': return followedBy('=') ? lessEqual : less;
    case '>': return followedBy('=') ? greaterEqual : greater;
    case ',': return comma;
    case ';': return semicolon;
    case ':': return colon;
    case '#': return directiveMark;
    default: invalidCharacter(c);
  }
}
