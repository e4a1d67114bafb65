#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace GUI {

// The names of the controls of the last form loaded, so that its script can find them by name.
// A name is kept as a 32-bit hash of four running byte sums; two names of the same hash share
// one entry, the first id kept. Ids stay registered after their controls are gone.
class ControlNames {
 public:
  ControlNames() = default;
  ControlNames(const ControlNames&) = delete;
  ControlNames& operator=(const ControlNames&) = delete;

  static uint32_t Hash(const std::string& name);

  // A hash already registered keeps its first id.
  void RegisterControlName(const std::string& name, int32_t id);
  // The registered id, or 0.
  int32_t FindControlId(const std::string& name) const;
  void Clear() { ids_.clear(); }

 private:
  std::map<uint32_t, int32_t> ids_;
};

}  // namespace GUI

extern GUI::ControlNames pControlNames;
