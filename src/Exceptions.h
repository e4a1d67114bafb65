#pragma once

#include <string>

// The program's own fatal error: it travels to the handlers of main, which log GetDebugText.
class cException {
 public:
  cException(const std::string& message, const std::string& file, int line);
  virtual ~cException() = default;

  virtual std::string GetMessage() const;
  std::string GetFile() const { return file_; }
  int GetLine() const { return line_; }
  std::string GetDebugText() const;

 protected:
  std::string message_;
  std::string file_;
  int line_;
};

// A failed internal consistency check.
class cAssertException : public cException {
 public:
  cAssertException(const std::string& file, int line) : cException("", file, line) {}
  std::string GetMessage() const override { return "Assertion failed"; }
};

// An XML file that cannot be loaded, or a required element that is missing.
class cXMLException : public cException {
 public:
  using cException::cException;
  std::string GetMessage() const override { return "XML: " + message_; }
};

#define THROWEXCEPTION(message) throw cException((message), __FILE__, __LINE__)
#define QUARN_ASSERT(condition) \
  do {                          \
    if (!(condition)) throw cAssertException(__FILE__, __LINE__); \
  } while (0)
