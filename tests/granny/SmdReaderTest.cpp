// SMD text models: the tokeniser, what the reader fills, animations bound by bone name, and
// damaged texts.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "GrannyFiles.h"
#include "granny/GrannyBoneRegistry.h"
#include "granny/SmdLine.h"

namespace {

using grannytest::BoneOf;

// A quote ends the token before it as well as starting one, so a"b c"d gives three tokens. An
// empty pair of quotes gives none, and a quote left open runs to the end of the line without
// taking in the line break.
TEST(SmdLine, SplitsAtSeparatorsAndKeepsQuotedNamesWhole) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"", {}},
      {"  \t\r\n", {}},
      {"0 1.5\t-2\r\n", {"0", "1.5", "-2"}},
      {"3 \"Bip01 L Hand\" 2\n", {"3", "Bip01 L Hand", "2"}},
      {"a\"b c\"d", {"a", "b c", "d"}},
      {"\"\" x \"\"", {"x"}},
      {"1 \"open name\r\n", {"1", "open name"}},
      {"end", {"end"}},
  };
  // Starts filled and is reused for each case, so a call that did not clear it first would show.
  std::vector<std::string> tokens = {"left over"};
  for (const Case& c : cases) {
    EXPECT_EQ(SplitSMDLine(c.text, tokens), c.tokens.size()) << c.text;
    EXPECT_EQ(tokens, c.tokens) << c.text;
  }
  EXPECT_EQ(RightString("model.SMD", 4), ".SMD");
  // A text shorter than the count comes back whole.
  EXPECT_EQ(RightString("md", 4), "md");
}

// The text loaded as a file of that name; what the loading logged.
std::string LoadText(cGrannyFile& file, const std::string& text, const std::string& name = "test.smd") {
  std::istringstream stream(text);
  testing::internal::CaptureStderr();
  file.LoadSMDText(stream, name);
  return testing::internal::GetCapturedStderr();
}

// Bone and corner positions are divided by 40 on reading, so 40 becomes 1 and 8 becomes 0.2;
// rotations are in radians. A corner line holds the bone, three position values, three of the
// normal, then u and v. The two triangles name different textures, and the hand is turned in the
// first frame only, so that the rest pose can be told from later frames.
const char kModel[] =
    "version 1\n"
    "nodes\n"
    "  0 \"master_h_male\" -1\n"
    "  1 \"Bip01 L Hand\" 0\n"
    "end\n"
    "skeleton\n"
    "time 0\n"
    "  0 0 0 0 0 0 0\n"
    "  1 40 0 0 0 0 1.5707963\n"
    "time 1\n"
    "  0 0 0 4 0 0 0\n"
    "  1 40 0 0 0 0 0\n"
    "time 2\n"
    "  0 0 0 8 0 0 0\n"
    "  1 40 0 0 0 0 0\n"
    "end\n"
    "triangles\n"
    "First.png\n"
    "0 0 0 0 0 0 1 0 0.25\n"
    "1 40 0 0 0 0 1 1 0\n"
    "1 0 40 0 0 0 1 0 1\n"
    "Last.png\n"
    "0 0 0 0 0 0 1 0 0\n"
    "0 0 0 40 0 1 0 1 0\n"
    "1 40 0 40 0 1 0 1 1\n"
    "end\n";

TEST(SmdReader, FillsTheBonesTracksMeshAndTextureOfAModel) {
  cGrannyFile file;
  EXPECT_EQ(LoadText(file, kModel), "");
  ASSERT_TRUE(file.IsLoaded());
  const cGrannyItemList& items = file.GetItems();
  ASSERT_EQ(items.bones.size(), 2u);
  EXPECT_EQ(file.GetSpecialBones().master, 0);
  EXPECT_EQ(file.GetSpecialBones().leftHand, 1);
  // Bone names are matched without regard to case.
  EXPECT_EQ(file.GetBoneIndex("bip01 l hand"), 1);
  ASSERT_EQ(items.bones[0]->children.size(), 1u);
  EXPECT_EQ(items.bones[0]->children[0], items.bones[1].get());

  // The first frame is the rest pose; each frame is a key 0.1 s after the one before.
  EXPECT_EQ(items.bones[1]->position, (GrannyVector{1, 0, 0, 0}));
  // The turn of 1.5707963 about z is a quarter turn, whose quaternion has the sine of 45 degrees
  // as its z part.
  EXPECT_NEAR(items.bones[1]->rotation[2], std::sqrt(0.5f), 1e-6f);
  ASSERT_EQ(items.tracks.size(), 2u);
  const cGrannyTrack& track = items.tracks[0];
  // A track from a text holds the bone's index, counted from 0.
  EXPECT_EQ(track.bone, 0u);
  EXPECT_EQ(track.positionTimes, (std::vector<float>{0, 0.1f, 0.2f}));
  EXPECT_EQ(track.rotationTimes, track.positionTimes);
  EXPECT_EQ(track.length, 0.2f);
  EXPECT_EQ(track.positions[2], (GrannyVector{0, 0, 0.2f, 0}));

  // One vertex a corner, each on its bone with the weight 1, and v turned round.
  ASSERT_EQ(items.meshes.size(), 1u);
  const cGrannyMesh& mesh = items.meshes[0];
  ASSERT_EQ(mesh.vertices.size(), 6u);
  EXPECT_EQ(mesh.vertices[1], (GrannyVector{1, 0, 0, 0}));
  EXPECT_EQ(mesh.normals[4], (GrannyVector{0, 1, 0, 0}));
  EXPECT_EQ(mesh.textureCoordinates[0], (GrannyVector{0, -0.25f, 0, 0}));
  EXPECT_EQ(mesh.weights[2].boneTies[0], 1u);
  EXPECT_EQ(mesh.weights[2].weights[0], 1.0f);
  // Corners are not shared between triangles, so the second one simply takes the next three
  // vertices, 3 to 5.
  EXPECT_EQ(mesh.polygons[1], (std::array<uint32_t, 6>{3, 4, 5, 0, 0, 0}));
  EXPECT_EQ(items.texturePolygons[1].words, (std::array<uint32_t, 6>{0, 3, 4, 5, 0, 0}));
  // A file has one texture, and the name given by the last triangle wins over First.png.
  EXPECT_EQ(file.GetTextureName(), "Last.png");
  EXPECT_EQ(file.GetRenderArrays().textureCoordinates[1], -0.25f);

  // At rest the corners are where the file puts them.
  std::unique_ptr<cDeformedArray> rest = file.PoseAndDeform(nullptr, 0);
  ASSERT_EQ(rest->count, 6u);
  // The array holds x, y and z for each corner, so 6 + 1 is the y of corner 2 and 15 + 2 the z of
  // corner 5. Both hang on the turned hand bone, so they come out right only if its rest pose is
  // undone by the inverse rest matrix.
  EXPECT_NEAR(rest->vertices[6 + 1], 1, 1e-5f);
  EXPECT_NEAR(rest->vertices[15 + 2], 1, 1e-5f);
}

TEST(SmdReader, AnSmdAnimationDrivesAGrannyModelsBonesByName) {
  datawriter::GrannyModel body;
  body.bones = {{"Bip01", -1}, {"Bip01 Spine", 0, {0, 0, 1}}, {"Bip01 Head", 1, {0, 0, 1}}};
  auto model = grannytest::Loaded(body);
  cGrannyAnimation animation;
  // The bones stand in another order than in the model, one name differs in case and one is not in
  // the model at all, so matching by index would move the wrong bones.
  LoadText(animation,
           "nodes\n0 \"bip01 head\" 1\n1 \"Bip01\" -1\n2 \"Elsewhere\" 1\nend\n"
           "skeleton\ntime 0\n0 0 0 40 0 0 0\n1 80 0 0 0 0 0\n2 0 0 0 0 0 0\ntime 1\n0 0 0 40 0 0 0\n1 80 0 0 0 0 0\nend");
  ASSERT_TRUE(animation.IsLoaded());
  cGrannyAnimation::BindToModel(model.get(), &animation);
  EXPECT_FLOAT_EQ(animation.GetDuration(), 0);  // the third bone's track has one key
  float time = 0;
  animation.Animate(&BoneOf(*model, 0), time);
  // The root rests at x 0 and is moved to 80 / 40 = 2; element 12 of the matrix is the x
  // translation.
  EXPECT_NEAR(BoneOf(*model, 0).skinMatrix[12], 2, 1e-5f);
  // The spine has no track: it and the head below it keep their skin matrices.
  EXPECT_EQ(BoneOf(*model, 1).skinMatrix, cGrannyBone::kIdentity);
  // The head has a track of its own, but the walk from parent to child stops at the spine and
  // never gets to it.
  EXPECT_EQ(BoneOf(*model, 2).skinMatrix, cGrannyBone::kIdentity);
}

struct DamagedText {
  const char* name;
  const char* text;
  // False only where a bone's parent makes the skeleton unusable; other damage costs just the line
  // or triangle it is in.
  bool loaded;
  const char* log;  // the log's lines, without the file's name
  // What is left after the reading, counted even when the file does not load.
  size_t bones, triangles;
};

const DamagedText kDamaged[] = {
    {"a short bone line", "nodes\n0 root -1\n1 leaf\nend\n", true, "line 3: too few values for a bone; the line is skipped", 1, 0},
    {"a short key line", "nodes\n0 root -1\nend\nskeleton\ntime 0\n0 1 2 3\nend\n", true,
     "line 6: too few values for a key; the line is skipped", 1, 0},
    {"a key for no bone", "nodes\n0 root -1\nend\nskeleton\ntime 0\n4 0 0 0 0 0 0\nend\n", true,
     "line 6: a key for no bone; the line is skipped", 1, 0},
    {"a short corner line", "nodes\n0 root -1\nend\ntriangles\nm\n0 0 0 0 0 0 1 0 0\n0 0 0\n0 0 0 0 0 0 1 0 0\nend\n",
     true, "line 7: too few values for a corner; the triangle is dropped", 1, 0},
    {"a corner on no bone", "nodes\n0 root -1\nend\ntriangles\nm\n0 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0\n-1 0 0 0 0 0 1 0 0\nend\n",
     true, "line 8: a corner on no bone; the triangle is dropped", 1, 0},
    {"the end inside a triangle", "nodes\n0 root -1\nend\ntriangles\nm\n0 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0\nm\n0 0 0 0 0 0 1 0 0\n",
     true, "line 10: the file ends inside a triangle; it is dropped", 1, 1},
    {"a parent that is no bone", "nodes\n0 root -1\n1 leaf 2\nend\n", false, "bone 1 has the parent 2, which is no bone", 2, 0},
    {"a bone its own parent", "nodes\n0 root 0\nend\n", false, "the parents of bone 0 lead round in a loop", 1, 0},
    {"parents in a loop", "nodes\n0 a -1\n1 b 2\n2 c 1\nend\n", false, "the parents of bone 1 lead round in a loop", 3, 0},
    {"no line end after the last value", "nodes\n0 root -1\nend\ntriangles\nm\n0 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0.5",
     true, "", 1, 1},
};

TEST(SmdReader, DamagedTextsLoseOnlyWhatIsDamagedUnlessTheSkeletonIs) {
  for (const DamagedText& damaged : kDamaged) {
    SCOPED_TRACE(damaged.name);
    cGrannyFile file;
    std::string log = LoadText(file, damaged.text, "bad.smd");
    // Damage that is skipped is logged with its line, while damage that stops the loading gets the
    // other opening. The log is compared whole, so a second message for the same damage would fail
    // too.
    std::string expected = *damaged.log == 0 ? ""
                           : damaged.loaded ? std::string("SMD file bad.smd, ") + damaged.log + "\n"
                                            : std::string("Damaged SMD file bad.smd: ") + damaged.log + "\n";
    EXPECT_EQ(log, expected);
    EXPECT_EQ(file.IsLoaded(), damaged.loaded);
    EXPECT_EQ(file.GetItems().bones.size(), damaged.bones);
    // A mesh is there even when no triangle was kept or the skeleton was refused.
    EXPECT_EQ(file.GetItems().meshes.at(0).polygons.size(), damaged.triangles);
  }
  // The last value of a file without a final line end counts.
  cGrannyFile file;
  // Takes the last entry of the table, so the text without a final line end has to stay last.
  LoadText(file, kDamaged[std::size(kDamaged) - 1].text);
  // The final 0.5 is the v of the third corner, stored with its sign turned. Losing the last value
  // would also have dropped the triangle.
  EXPECT_EQ(file.GetItems().meshes[0].textureCoordinates[2][1], -0.5f);
}

}  // namespace
