#pragma once

#include <cstdint>
#include <string>

// One entry of the network client's server, character or start-location list: a shard (id =
// its index as the server sent it), a character (id = its slot) or a starting city (id = the
// city's index).
struct ListEntry {
  int32_t id = 0;
  std::string name;

  std::string GetName() const { return name; }
};
