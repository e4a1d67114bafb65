/*
 * Builds the log text through the virtual GetMessage, so that a derived class's wording appears in
 * it too.
 */
#include "Exceptions.h"

cException::cException(const std::string& message, const std::string& file, int line)
    : message_(message), file_(file), line_(line) {}

std::string cException::GetMessage() const { return message_; }

std::string cException::GetDebugText() const {
  return "an exception occured: " + GetMessage() + "(" + file_ + ", " + std::to_string(line_) + ")";
}
