/*
 * Checks the table that maps bone names to numeric ids. A lookup ignores case and adds a name it
 * does not find, so asking for an id can change the registry. The tests of ids build a registry of
 * their own, so new names count on from the 36 presets whatever the global one has gathered.
 */
#include "granny/GrannyBoneRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(GrannyBoneRegistry, ThePresetsHaveTheirIdsInAnyCase) {
  cGrannyBoneRegistry registry;
  EXPECT_EQ(registry.Count(), 36u);
  EXPECT_EQ(registry.GetName(0), "__Root");
  EXPECT_EQ(registry.GetName(35), "master_h_female");
  for (const char* spelling : {"Bip01 L Hand", "bip01 l hand", "BIP01 L HAND", "bIp01 L hAnD"}) {
    EXPECT_EQ(registry.GetId(spelling), 14u) << spelling;
  }
  // The lookups above found the preset: they neither replaced its spelling nor added an entry.
  EXPECT_EQ(registry.GetName(14), "Bip01 L Hand");
  EXPECT_EQ(registry.Count(), 36u);
}

TEST(GrannyBoneRegistry, ANewNameGetsTheNextIdUnderItsFirstSpelling) {
  cGrannyBoneRegistry registry;
  EXPECT_EQ(registry.GetId("Tail01"), 36u);
  EXPECT_EQ(registry.GetId("TAIL01"), 36u);
  EXPECT_EQ(registry.GetId("Tail02"), 37u);
  EXPECT_EQ(registry.GetName(36), "Tail01");
  // The last id given is 37, so 38 is the first one out of range, which yields an empty name.
  EXPECT_EQ(registry.GetName(38), "");
  EXPECT_EQ(registry.GetName(0xFFFFFFFF), "");
}

TEST(GrannyBoneRegistry, TheHandIdsAreThoseOfTheirNames) {
  cGrannyBoneRegistry registry;
  EXPECT_EQ(cGrannyBoneRegistry::kLeftHand, registry.GetId("Bip01 L Hand"));
  EXPECT_EQ(cGrannyBoneRegistry::kRightHand, registry.GetId("Bip01 R Hand"));
  EXPECT_EQ(cGrannyBoneRegistry::kLeftGrasp, registry.GetId("CP_Grasp_Lhand"));
  EXPECT_EQ(cGrannyBoneRegistry::kRightGrasp, registry.GetId("CP_Grasp_Rhand"));
  // The global one is built with the same presets before main runs.
  EXPECT_EQ(GrannyBoneRegistry.GetName(cGrannyBoneRegistry::kRightGrasp), "CP_Grasp_Rhand");
}

TEST(GrannyBoneRegistry, MasterBoneNamesHoldMasterOrMeshInAnyCase) {
  for (const char* name : {"master_h_male", "MASTER_H_MALE", "mesh_h_female", "Creature Master", "xMeShx"}) {
    EXPECT_TRUE(IsMasterBoneName(name)) << name;
  }
  for (const char* name : {"Bip01", "", "mast", "mes h"}) EXPECT_FALSE(IsMasterBoneName(name)) << name;
}

}  // namespace
