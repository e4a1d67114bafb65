#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One command of a server dialog's layout: its word and the integers that follow it.
struct GumpCommand {
  std::string word;
  std::vector<int32_t> arguments;

  // Argument i, 0 when the command has fewer.
  int32_t Arg(size_t i) const { return i < arguments.size() ? arguments[i] : 0; }
};

// The commands of a layout, in order. The layout ends at its first zero byte and is cut into
// pieces at every brace; each piece is lowered (A to Z only) and read as a word followed by
// decimal integers up to the first token that is not one. Numbers beyond 32 bits are held to
// the int32 range; a piece without a word gives no command.
std::vector<GumpCommand> ParseGumpLayout(const std::string& layout);
