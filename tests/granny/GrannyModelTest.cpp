// The models of the character-model registry: loading at the first draw, the hand modes, and
// bodies assembled from parts.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "GrannyFiles.h"
#include "GrannyView.h"
#include "granny/GrannyLoader.h"
#include "granny/GrannyModelAOS.h"
#include "granny/GrannyModelTD.h"
#include "support/GLTestWindow.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::GrannyModel;
using Matrix = std::array<float, 16>;

constexpr uint32_t kBackground = 0x0000FFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

Matrix Translation(float x, float y) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1}; }

// A white square half a unit wide around the origin of its bone, facing +z; with grasp points
// at (1, 0) and (-1, 1) when it reports its hands.
GrannyModel Square(bool hands) {
  GrannyModel model;
  model.bones = {{"master_square", -1}};
  if (hands) {
    model.bones.push_back({"CP_Grasp_Lhand", 0, {1, 0, 0}});
    model.bones.push_back({"CP_Grasp_Rhand", 0, {-1, 1, 0}});
  }
  for (auto [x, y] : {std::pair{-0.25f, -0.25f}, {0.25f, -0.25f}, {0.25f, 0.25f}, {-0.25f, 0.25f}}) {
    model.vertices.push_back({{x, y, 0}, {0, 0, 1}, {0, 0}, {{0, 1.0f}}});
  }
  model.triangles = {{0, 1, 2}, {0, 2, 3}};
  return model;
}

// Every bone of the square with hands held where it rests, the whole moved along x.
GrannyModel MovedBy(float x) {
  GrannyModel model = Square(true);
  model.vertices.clear();
  model.triangles.clear();
  for (const auto& bone : model.bones) {
    auto position = bone.position;
    if (bone.parent < 0) position[0] += x;
    model.tracks.push_back({bone.name, {0, 1}, {position, position}, {0}, {{0, 0, 0, 1}}});
  }
  return model;
}

class GrannyModels : public testing::Test {
 protected:
  void SetUp() override {
    window_ = testsupport::GLTestWindow::Get();
    if (!window_) GTEST_SKIP() << "no display for an OpenGL window";
    grannytest::BeginModelView(*window_);
    Write("square.grn", Square(false));
    Write("hands.grn", Square(true));
    Write("rest.grn", MovedBy(0));
  }
  void TearDown() override {
    if (window_) grannytest::EndModelView();
  }

  void Write(const std::string& name, const GrannyModel& model) const {
    const std::vector<uint8_t> bytes = grannytest::Bytes(model);
    dir_.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string File(const std::string& name) const { return dir_.File(name); }

  // A fresh frame with the model drawn at the modelview given; returns the log. The modelview
  // and its stack are left as they were.
  std::string Draw(cGrannyModel& model, int action, float* left, float* right,
                   const Matrix& modelview = Translation(0, 0)) {
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadMatrixf(modelview.data());
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    float time = 0;
    testing::internal::CaptureStderr();
    model.Render(action, ++counter_, time, left, right, nullptr, 1, 1, 1, 1, false);
    std::string log = testing::internal::GetCapturedStderr();
    Matrix after;
    glGetFloatv(GL_MODELVIEW_MATRIX, after.data());
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(after, modelview);
    EXPECT_EQ(depthAfter, depthBefore);
    return log;
  }
  uint32_t At(float x, float y) const { return grannytest::PixelAt(*window_, x, y); }
  static std::string NotFound(const std::string& path) { return "Error: File not found: " + path + "\n"; }

  testsupport::GLTestWindow* window_ = nullptr;
  testsupport::ScratchDir dir_;
  uint32_t counter_ = 0;
};

TEST(ReplacePrefix, EveryDollarBecomesThePrefix) {
  EXPECT_EQ(ReplacePrefix("models/$body.grn", "m"), "models/mbody.grn");
  EXPECT_EQ(ReplacePrefix("$a/$b", "xy"), "xya/xyb");
  EXPECT_EQ(ReplacePrefix("$a$", ""), "a");
  EXPECT_EQ(ReplacePrefix("plain.grn", "m"), "plain.grn");
}

// Files are opened at the first draw that needs them, once whether they load or not, and
// again after FreeData.
TEST_F(GrannyModels, LoadsItsFilesAtTheirFirstDrawAndAgainAfterFreeData) {
  cGrannyModelTD model(File("$body.grn"), "", File("$stand.grn"), "m");
  model.AddAnimation(2, File("$walk.grn"));
  model.AddAnimation(2, File("other.grn"));
  EXPECT_EQ(model.GetModelFileName(), File("mbody.grn"));
  EXPECT_EQ(model.GetAnimationFile(2), File("mwalk.grn"));
  const std::string opened = NotFound(File("mbody.grn")) + NotFound(File("mstand.grn"));
  EXPECT_EQ(Draw(model, 0, nullptr, nullptr), opened);
  EXPECT_EQ(Draw(model, 0, nullptr, nullptr), "");
  EXPECT_EQ(Draw(model, 2, nullptr, nullptr), NotFound(File("mwalk.grn")));
  EXPECT_EQ(Draw(model, 2, nullptr, nullptr), "");
  EXPECT_EQ(Draw(model, 3, nullptr, nullptr), "");  // no file of its own: the default
  model.FreeData();
  EXPECT_EQ(Draw(model, 2, nullptr, nullptr), opened + NotFound(File("mwalk.grn")));
  EXPECT_EQ(model.GetFramesSinceRender(counter_ + 3), 3u);
}

// Drawn at (0, 0.5) unless a hand's matrix puts it at (1, 0) or (-1, 1).
TEST_F(GrannyModels, AnItemForAHandIsDrawnAtThatHandsMatrixWhenItIsGiven) {
  struct Case {
    int mode;
    bool left, right;
    float x, y;
  } cases[] = {
      {cGrannyModel::kPlain, true, true, 0, 0.5f},        {cGrannyModel::kAtLeftHand, true, true, 1, 0},
      {cGrannyModel::kAtLeftHand, false, true, 0, 0.5f},  {cGrannyModel::kAtRightHand, true, true, -1, 1},
      {cGrannyModel::kAtRightHand, true, false, 0, 0.5f}, {cGrannyModel::kReportsHands, true, true, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " left " << c.left << " right " << c.right);
    cGrannyModelTD item(File("square.grn"), "", File("rest.grn"), "");
    item.SetHandMode(c.mode);
    Matrix left = Translation(1, 0), right = Translation(-1, 1);
    Draw(item, 0, c.left ? left.data() : nullptr, c.right ? right.data() : nullptr, Translation(0, 0.5f));
    EXPECT_EQ(At(c.x, c.y), kWhite);
    const bool moved = c.y != 0.5f;
    EXPECT_EQ(At(0, 0.5f), moved ? kBackground : kWhite);
  }
}

TEST_F(GrannyModels, ABodyReportingItsHandsFillsTheMatricesGiven) {
  cGrannyModelTD body(File("hands.grn"), "", File("rest.grn"), "");
  body.SetHandMode(cGrannyModel::kReportsHands);
  Matrix left, right;
  left.fill(7);
  right.fill(7);
  Draw(body, 0, left.data(), right.data(), Translation(0.5f, 0.5f));
  EXPECT_EQ(left, Translation(1, 0));
  EXPECT_EQ(right, Translation(-1, 1));
  EXPECT_EQ(At(0.5f, 0.5f), kWhite);  // the body itself at the modelview
  right.fill(7);
  Draw(body, 0, nullptr, right.data());
  EXPECT_EQ(right, Translation(-1, 1));
  left.fill(7);
  Draw(body, 0, left.data(), nullptr);
  EXPECT_EQ(left, Translation(1, 0));
}

TEST_F(GrannyModels, AnAssembledBodyDrawsItsUncoveredPartsAndOnlyItsHandsReport) {
  cGrannyModelAOS body("", File("rest.grn"));
  body.SetHandMode(cGrannyModel::kReportsHands);
  body.AddPart(0, File("ears.grn"));
  body.AddPart(0, File("other.grn"));
  body.AddPart(cGrannyModelAOS::kHandsPart, File("hands.grn"));
  body.AddAnimation(2, File("walk.grn"));
  body.AddPart(12, File("pelvis.grn"));
  EXPECT_EQ(body.GetPart(0)->GetModelFileName(), File("ears.grn"));
  EXPECT_EQ(body.GetPart(0)->GetHandMode(), cGrannyModel::kPlain);
  EXPECT_EQ(body.GetPart(cGrannyModelAOS::kHandsPart)->GetHandMode(), cGrannyModel::kReportsHands);
  EXPECT_EQ(body.GetPart(0)->GetAnimationFile(2), File("walk.grn"));
  EXPECT_EQ(body.GetPart(12)->GetAnimationFile(2), "");  // added after the animation

  CoveredParts covered{};
  covered[0] = 1;
  body.SetCoveredParts(covered);
  Matrix left, right;
  left.fill(7);
  right.fill(7);
  EXPECT_EQ(Draw(body, 0, left.data(), right.data()), NotFound(File("pelvis.grn")));
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(left, Translation(1, 0));
  EXPECT_EQ(right, Translation(-1, 1));
  EXPECT_EQ(body.GetFramesSinceRender(counter_ + 3), 3u);

  // Freed, the parts stay and load again; uncovered, the ears are opened at last.
  body.FreeData();
  body.SetCoveredParts(CoveredParts{});
  EXPECT_EQ(Draw(body, 0, nullptr, nullptr), NotFound(File("ears.grn")) + NotFound(File("pelvis.grn")));
  EXPECT_EQ(At(0, 0), kWhite);
}

// The parts of a body share its animation files: each is read once for all of them, at the
// first draw that needs it, and again once after FreeData.
TEST_F(GrannyModels, AnAssembledBodyReadsEachAnimationFileOnceForAllItsParts) {
  Write("ears.grn", Square(false));
  Write("moved.grn", MovedBy(1));
  cGrannyModelAOS body("", File("rest.grn"));
  body.SetHandMode(cGrannyModel::kReportsHands);
  body.AddPart(0, File("ears.grn"));
  body.AddPart(cGrannyModelAOS::kHandsPart, File("hands.grn"));
  body.AddAnimation(2, File("moved.grn"));
  CoveredParts covered{};
  covered[cGrannyModelAOS::kHandsPart] = 1;
  body.SetCoveredParts(covered);
  EXPECT_EQ(Draw(body, 2, nullptr, nullptr), "");
  EXPECT_EQ(At(1, 0), kWhite);
  EXPECT_EQ(At(0, 0), kBackground);

  // Gone from the disk, the files still pose the hands, drawn now for the first time.
  std::remove(File("moved.grn").c_str());
  std::remove(File("rest.grn").c_str());
  covered = CoveredParts{};
  covered[0] = 1;
  body.SetCoveredParts(covered);
  Matrix left, right;
  left.fill(7);
  right.fill(7);
  EXPECT_EQ(Draw(body, 2, left.data(), right.data()), "");
  EXPECT_EQ(At(1, 0), kWhite);
  EXPECT_EQ(left, Translation(2, 0));
  EXPECT_EQ(right, Translation(0, 1));
  EXPECT_EQ(Draw(body, 0, left.data(), right.data()), "");
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(left, Translation(1, 0));

  // Freed, the body tries each file again once for both parts, and not again after it failed.
  body.FreeData();
  body.SetCoveredParts(CoveredParts{});
  EXPECT_EQ(Draw(body, 2, nullptr, nullptr), NotFound(File("rest.grn")) + NotFound(File("moved.grn")));
  EXPECT_EQ(Draw(body, 2, nullptr, nullptr), "");
}

// The models of the registry share its animation files: a body and an item it wears read each
// once between them, and only once neither plays it any more is it read again.
TEST_F(GrannyModels, TheModelsOfTheRegistryReadEachAnimationFileOnceBetweenThem) {
  Write("moved.grn", MovedBy(1));
  dir_.Write("granny.xml",
             "<GRANNY><ANIMSET><ID>1</ID><DEFAULTANIM>rest.grn</DEFAULTANIM>"
             "<ANIMATION><TYPE>walkunarmed</TYPE><FILE>moved.grn</FILE></ANIMATION></ANIMSET>"
             "<CHARACTER><ID>400</ID><FILE>square.grn</FILE><ANIMSET>1</ANIMSET></CHARACTER>"
             "<CHARACTER><ID>5</ID><ASSIGN>400</ASSIGN><FILE>hands.grn</FILE><ANIMSET>1</ANIMSET></CHARACTER>"
             "</GRANNY>");
  cGrannyLoader registry(File("granny.xml"), dir_.Path() + "/");
  cGrannyModel& body = *registry.GetModel(400);
  cGrannyModel& item = *registry.GetModel(MakeModelKey(5, 400));
  constexpr int kWalk = 0;
  EXPECT_EQ(Draw(body, kWalk, nullptr, nullptr), "");
  EXPECT_EQ(At(1, 0), kWhite);

  // Gone from the disk, the files still pose the item, and the body freed while the item plays them.
  std::remove(File("moved.grn").c_str());
  std::remove(File("rest.grn").c_str());
  EXPECT_EQ(Draw(item, kWalk, nullptr, nullptr), "");
  EXPECT_EQ(At(1, 0), kWhite);
  EXPECT_EQ(At(0, 0), kBackground);
  body.FreeData();
  EXPECT_EQ(Draw(body, kWalk, nullptr, nullptr), "");
  EXPECT_EQ(At(1, 0), kWhite);

  body.FreeData();
  item.FreeData();
  EXPECT_EQ(Draw(body, kWalk, nullptr, nullptr), NotFound(File("rest.grn")) + NotFound(File("moved.grn")));
  EXPECT_EQ(Draw(item, kWalk, nullptr, nullptr), "");
}

}  // namespace
