#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

// Bones of different model and animation files are matched by name; the registry turns every
// bone name once into a small id. It starts with the 36 names of the standard skeleton, so that
// their ids are fixed, and grows by every new name a loaded file brings. Ids are dense and
// never change.
class cGrannyBoneRegistry {
 public:
  // The preset ids of the bones that held items are drawn at.
  static constexpr uint32_t kLeftHand = 14;
  static constexpr uint32_t kRightHand = 16;
  static constexpr uint32_t kLeftGrasp = 31;
  static constexpr uint32_t kRightGrasp = 32;

  cGrannyBoneRegistry();

  // The id of the name, compared without regard to case; a new name is registered under the
  // spelling given and gets the next id.
  uint32_t GetId(const std::string& name);
  // The first spelling registered under the id; empty at or beyond the count.
  std::string GetName(uint32_t id) const;
  size_t Count() const { return names_.size(); }

 private:
  std::deque<std::string> names_;
  std::map<std::string, uint32_t> ids_;  // by the lower-cased name
};

// True for the name of the bone that stands for the whole model: it contains "master" or
// "mesh" in any case.
bool IsMasterBoneName(const std::string& name);

extern cGrannyBoneRegistry GrannyBoneRegistry;
