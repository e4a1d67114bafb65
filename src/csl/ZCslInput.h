#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

#include "csl/ZCsl.h"

// One open source text: a script file, an included file or a signature text. The records form
// a stack through parent; the innermost is the engine's current input file.
class ZCsl::InputFile {
 public:
  // Over a stream the caller keeps; a first line that begins with "@" or "#!" is dropped.
  InputFile(ZCsl* csl, const ZString& fileName, std::istream& stream, InputFile* parent);
  // Opens the name (".csl", then ".css" added when it has no extension); a first line that
  // begins with "@" is dropped.
  InputFile(const ZString& fileName, ZCsl* csl, InputFile* parent);
  // Destroys the parent chain with it.
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads the first line and character; called once the record is the current input file, so
  // that an error there carries its position.
  void begin();
  void readChar();
  // Reads one token into the record and into the engine's current token.
  int32_t getSymbol();
  int32_t depth() const;

  std::istream* stream_;
  std::unique_ptr<std::istream> owned_;
  ZString line_;
  ZString fileName_;
  int32_t lineNumber_ = 0;
  int32_t position_ = 0;  // the next unread byte of line_
  InputFile* parent_;
  ZCsl* csl_;
  std::vector<int32_t> conditions_;  // per open conditional: 1 while in its else part
  int32_t current_ = -1;
  bool ended_ = false;
  bool dropHashBang_ = false;
  int32_t tokenLine_ = 0;
  int32_t tokenColumn_ = 0;
  int32_t tokenKind_ = 0;
  ZString tokenText_;
  double tokenValue_ = 0;

 private:
  void readLine();
  [[noreturn]] void invalidCharacter(int32_t c);
  int32_t identifier();
  int32_t number();
  int32_t string();
  int32_t escape();
  int32_t punctuation();
  bool skipComment();
};
