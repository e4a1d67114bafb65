/*
 * Lets bones from separately loaded files be compared by number instead of by name. Two containers
 * grow in step: a deque gives the spelling by id, a map gives the id by lower-cased name. Entries
 * are not removed, so an id stays valid for the registry's life.
 */
#include "granny/GrannyBoneRegistry.h"

#include "granny/LowerCaseCopy.h"

namespace {

// Registered in this order, so that their ids are their places here.
const char* const kPresetNames[] = {
    "__Root",           "master_h_male",    "Bip01",            "Bip01 Pelvis",     "Bip01 Spine",
    "Bip01 Spine1",     "Bip01 Spine2",     "Bip01 Neck",       "Bip01 R Clavicle", "Bip01 R UpperArm",
    "Bip01 L Clavicle", "Bip01 L UpperArm", "Bip01 Head",       "Bip01 L Forearm",  "Bip01 L Hand",
    "Bip01 R Forearm",  "Bip01 R Hand",     "Bip01 R Finger0",  "Bip01 R Finger01", "Bip01 R Finger1",
    "Bip01 R Finger11", "Bip01 L Finger0",  "Bip01 L Finger01", "Bip01 L Finger1",  "Bip01 L Finger11",
    "Bip01 L Thigh",    "Bip01 L Calf",     "Bip01 L Foot",     "Bip01 R Thigh",    "Bip01 R Calf",
    "Bip01 R Foot",     "CP_Grasp_Lhand",   "CP_Grasp_Rhand",   "mesh_h_male",      "mesh_h_female",
    "master_h_female",
};

}  // namespace

cGrannyBoneRegistry::cGrannyBoneRegistry() {
  // The header's hand and grasp constants rely on this order: "Bip01 L Hand" stands at place 14
  // counting from 0, which is kLeftHand.
  for (const char* name : kPresetNames) GetId(name);
}

uint32_t cGrannyBoneRegistry::GetId(const std::string& name) {
  // For a known name emplace adds nothing and yields the old entry: "BIP01 HEAD" gives 12.
  auto [entry, added] = ids_.emplace(LowerCaseCopy(name), uint32_t(names_.size()));
  if (added) names_.push_back(name);
  return entry->second;
}

std::string cGrannyBoneRegistry::GetName(uint32_t id) const {
  return id < names_.size() ? names_[id] : std::string();
}

bool IsMasterBoneName(const std::string& name) {
  std::string lower = LowerCaseCopy(name);
  return lower.find("master") != std::string::npos || lower.find("mesh") != std::string::npos;
}
