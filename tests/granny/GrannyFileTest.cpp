// Loading character model files: the two file kinds, naming the bones, the render arrays, and
// damaged files that fail with their line.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GrannyFiles.h"
#include "granny/GrannyBoneRegistry.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::GrannyModel;
using datawriter::GrannySection;
using grannytest::Bytes;
using grannytest::LoadBytes;
using grannytest::Loaded;

// One root bone and one textured triangle. Each corner line holds the bone, the position, the
// normal and the texture coordinates.
const char kBarSmd[] =
    "version 1\n"
    "nodes\n0 \"root\" -1\nend\n"
    "skeleton\ntime 0\n0 0 0 0 0 0 0\nend\n"
    "triangles\nbar.png\n0 0 0 0 0 0 1 0 0\n0 40 0 0 0 0 1 1 0\n0 0 40 0 0 0 1 0 1\nend\n";

TEST(GrannyFileLoad, ThePathDecidesTheKindAndAMissingFileIsReportedForGrannyFilesOnly) {
  testsupport::ScratchDir folder;
  // The upper-case extension is deliberate: the kind must be recognised in any case.
  folder.Write("bar.SMD", kBarSmd);
  cGrannyFile smd;
  smd.Load(folder.File("bar.SMD"));
  ASSERT_TRUE(smd.IsLoaded());
  EXPECT_EQ(smd.GetRenderArrays().indices.size(), 3u);
  EXPECT_EQ(smd.GetTextureName(), "bar.png");

  struct Missing {
    std::string path;
    std::string output;
  };
  // A missing SMD file leaves no line here. The empty path and "md" are shorter than an extension;
  // they count as Granny files and so are reported.
  const Missing cases[] = {
      {folder.File("none.grn"), "Error: File not found: " + folder.File("none.grn") + "\n"},
      {folder.File("none.smd"), ""},
      {"", "Error: File not found: \n"},
      {"md", "Error: File not found: md\n"},
  };
  for (const Missing& missing : cases) {
    cGrannyFile file;
    // Capturing has to start before the load and end before the next round, since GoogleTest
    // allows one capture of a stream at a time.
    testing::internal::CaptureStderr();
    file.Load(missing.path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), missing.output) << missing.path;
    EXPECT_FALSE(file.IsLoaded());
  }
}

TEST(GrannyFileLoad, AWrongMagicIsReportedAndTheFileStaysNotLoaded) {
  std::vector<uint8_t> bytes = Bytes(grannytest::SmallModel());
  grannytest::PutWord(bytes, 64, 0xDEADBEEF);
  cGrannyFile file;
  EXPECT_EQ(LoadBytes(file, bytes), "Unknown main chunk: deadbeef\n");
  EXPECT_FALSE(file.IsLoaded());
}

// A flat skeleton: the first name becomes the root with parent -1, and the others hang from bone
// 0. A bone's index is its place in the list.
GrannyModel Skeleton(const std::vector<std::string>& names) {
  GrannyModel model;
  for (const std::string& name : names) model.bones.push_back({name, model.bones.empty() ? -1 : 0});
  return model;
}

TEST(GrannyFileLoad, TheSpecialBonesAndTrackBonesAreFoundByName) {
  // Bones 1 and 2 both have master names, and bones 3 and 4 are the same left hand in different
  // case, so the test shows which duplicate wins.
  GrannyModel model = Skeleton({"Bip01", "master_h_male", "MESH_h_female", "Bip01 L Hand", "bip01 l hand",
                                "Bip01 R Hand", "CP_Grasp_Lhand", "CP_Grasp_Rhand"});
  model.tracks = {{"Bip01 R Hand", {0}, {{0, 0, 0}}, {0}, {{0, 0, 0, 1}}}, {"Not A Bone", {0}, {{0, 0, 0}}, {}, {}}};
  auto file = Loaded(model);
  ASSERT_TRUE(file->IsLoaded());
  // The first master bone stays; a later left hand replaces the earlier one.
  const cGrannySpecialBones& special = file->GetSpecialBones();
  EXPECT_EQ(special.master, 1);
  EXPECT_EQ(special.leftHand, 4);
  EXPECT_EQ(special.rightHand, 5);
  EXPECT_EQ(special.leftGrasp, 6);
  EXPECT_EQ(special.rightGrasp, 7);
  // The search by name returns the first match, 3, although the special left hand above is the
  // later one, 4.
  EXPECT_EQ(file->GetBoneIndex("BIP01 L HAND"), 3);
  EXPECT_EQ(file->GetBoneIndex("Bip01 Head"), -1);
  EXPECT_EQ(file->GetItems().tracks[0].bone, 5u);
  // A track for a bone that the model lacks is marked and kept; it does not fail the load.
  EXPECT_EQ(file->GetItems().tracks[1].bone, cGrannyTrack::kNoBone);
  EXPECT_EQ(cGrannyFile().GetBoneIndex("Bip01"), -1);
}

TEST(GrannyFileLoad, ABoneNumberOrObjectBeyondTheBoneTiesNamesTheBoneByStringZero) {
  GrannySection section = datawriter::GrannyModelSection(Skeleton({"Bip01", "Bip01 Head", "Bip01 Neck"}));
  // Two bone numbers for three bones leave bone 2 without one, and the object index 99 leads bone
  // 1 outside the objects. Bone 0 keeps its name, so one bad entry does not spoil the others.
  section.boneTies.boneNumbers.resize(2);
  section.boneTies.objectIndices[1] = 99;
  cGrannyFile file;
  LoadBytes(file, datawriter::WriteGrannyFile(section));
  ASSERT_TRUE(file.IsLoaded());
  uint32_t unnamed = GrannyBoneRegistry.GetId("");
  EXPECT_EQ(grannytest::BoneOf(file, 0).nameId, GrannyBoneRegistry.GetId("Bip01"));
  EXPECT_EQ(grannytest::BoneOf(file, 1).nameId, unnamed);
  EXPECT_EQ(grannytest::BoneOf(file, 2).nameId, unnamed);
}

TEST(GrannyFileLoad, RenderArraysHoldACornerEachWithDefaultsForWhatIsMissing) {
  GrannySection section = datawriter::GrannyModelSection(grannytest::SmallModel());
  // Two normals for three vertices leave the last corner without one, which gets (1, 1, 1). The
  // texture index 7 below is out of range as well, and that corner gets (0, 0). The colours are
  // four ones for each of the three corners.
  section.meshes[0].normals.resize(2);
  section.texturePolygons[0].polygons[0][3] = 7;
  cGrannyFile file;
  LoadBytes(file, datawriter::WriteGrannyFile(section));
  ASSERT_TRUE(file.IsLoaded());
  const cGrannyRenderArrays& arrays = file.GetRenderArrays();
  EXPECT_EQ(arrays.indices, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(arrays.normals, (std::vector<float>{0, 0, 1, 0, 1, 0, 1, 1, 1}));
  EXPECT_EQ(arrays.textureCoordinates, (std::vector<float>{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(arrays.colours, std::vector<float>(12, 1.0f));
  EXPECT_EQ(file.GetTextureName(), "Skin.PNG");
}

TEST(GrannyFilePose, AtRestTheMeshIsDrawnAsItIsExpandedToItsCorners) {
  GrannyModel model = grannytest::SmallModel();
  // The second triangle names the corners in the opposite order, so the six expected positions are
  // vertices 2, 1, 0, 0, 1, 2 and a mix-up of the order shows.
  model.triangles = {{2, 1, 0}, {0, 1, 2}};
  auto file = Loaded(model);
  std::unique_ptr<cDeformedArray> array = file->PoseAndDeform(nullptr, 0);
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->count, 6u);
  const std::vector<float> expected = {0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 2};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(array->vertices[i], expected[i], 1e-5f) << i;

  // Without bones and weights the mesh is drawn unposed.
  GrannySection section = datawriter::GrannyModelSection(model);
  // The ties and weights must go together with the bones, because a weight that names a missing
  // tie fails the load.
  section.bones.clear();
  section.boneTies = {};
  section.meshes[0].weights.clear();
  cGrannyFile unposed;
  LoadBytes(unposed, datawriter::WriteGrannyFile(section));
  ASSERT_TRUE(unposed.IsLoaded());
  EXPECT_EQ(unposed.PoseAndDeform(nullptr, 0)->vertices, array->vertices);
}

TEST(GrannyFilePose, ADeepChainOfBonesPosesWithoutExhaustingTheStack) {
  GrannyModel model;
  constexpr int kBones = 100000;
  // Each bone is the child of the one before it, and the first gets parent -1. The depth equals
  // the number of bones, so posing with one nested call per bone would need 100000 of them.
  for (int i = 0; i < kBones; ++i) model.bones.push_back({"Link " + std::to_string(i), i - 1, {0, 0, 0.001f}});
  model.vertices = {{{0, 0, 0}, {0, 0, 1}, {0, 0}, {{kBones - 1, 1.0f}}}};
  model.triangles = {{0, 0, 0}};
  auto file = Loaded(model);
  ASSERT_TRUE(file->IsLoaded());
  // The offsets add up to 100000 * 0.001 = 100, so the inverse moves by about -100. The wide
  // tolerance is for the rounding that builds up along the chain.
  EXPECT_NEAR(grannytest::BoneOf(*file, kBones - 1).inverseRestMatrix[14], -kBones * 0.001f, 0.1f);
  EXPECT_NEAR(file->PoseAndDeform(nullptr, 0)->vertices[2], 0, 1e-3f);
}

// The damage is done to the section before it is written, so the file itself reads well and only
// an index or a count in it is wrong.
struct DamagedCase {
  const char* name;
  std::function<void(GrannySection&)> damage;
  const char* line;  // what the log line says after the file's name
};

const DamagedCase kDamaged[] = {
    {"a tie names no bone", [](GrannySection& s) { s.boneTies.tieRecords[1][0] = 7; }, "bone tie 1 names bone 7 of 2"},
    {"more weights than vertices", [](GrannySection& s) { s.meshes[0].weights.push_back({}); },
     "4 weight records for 3 vertices"},
    {"a weight beyond the ties", [](GrannySection& s) { s.meshes[0].weights[1][1].boneTie = 9; },
     "vertex 1 is weighted to bone tie 9 of 2"},
    {"weights without bones",
     [](GrannySection& s) {
       // The ties go too, since one left behind would name a missing bone, which is a failure of
       // its own.
       s.bones.clear();
       s.boneTies = {};
     },
     "vertex 0 is weighted to bone tie 0 of 0"},
    {"a corner beyond the weights", [](GrannySection& s) { s.meshes[0].weights.resize(2); },
     "polygon 0 names vertex 2 of 2"},
    {"a corner beyond the vertices",
     [](GrannySection& s) {
       // With weights present the corners are checked against the number of weight records, as in
       // the case above; without them the limit is the number of vertices, here 3.
       s.meshes[0].weights.clear();
       s.meshes[0].polygons[0][1] = 5;
     },
     "polygon 0 names vertex 5 of 3"},
    {"polygons without vertices",
     [](GrannySection& s) {
       s.meshes[0].vertices.clear();
       // Three weight records for no vertices would be reported instead of the polygon.
       s.meshes[0].weights.clear();
     },
     "polygon 0 names vertex 0 of 0"},
};

TEST(GrannyFileLoad, AnIndexOutOfRangeFailsTheLoadWithItsLine) {
  for (const DamagedCase& damaged : kDamaged) {
    SCOPED_TRACE(damaged.name);
    GrannySection section = datawriter::GrannyModelSection(grannytest::SmallModel());
    damaged.damage(section);
    cGrannyFile file;
    // The whole output is compared, so the load must stop at the first bad index and print nothing
    // more.
    EXPECT_EQ(LoadBytes(file, datawriter::WriteGrannyFile(section), "bad.grn"),
              std::string("Damaged model file bad.grn: ") + damaged.line + "\n");
    EXPECT_FALSE(file.IsLoaded());
  }
}

}  // namespace
