// Drawing character model files under Xvfb: a two-bone bar at rest and posed, its colour and
// alpha, the frame cache, and the matrices GL's own stack would have formed.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GrannyFiles.h"
#include "datawriter/TextureWriter.h"
#include "granny/GrannyMatrix.h"
#include "granny/GrannyTextures.h"
#include "support/GLTestWindow.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::GrannyModel;
using datawriter::GrannyModelTrack;
using testsupport::Blue;
using testsupport::GLTestWindow;
using testsupport::Green;
using testsupport::Red;

constexpr uint32_t kBarColour = 0xC83214FF;
constexpr uint32_t kBackground = 0x0000FFFF;

std::array<float, 4> AboutZ(float degrees) {
  float half = degrees * 3.14159265f / 360;
  return {0, 0, std::sin(half), std::cos(half)};
}

// A bar 0.2 wide standing from y 0 to 2, jointed at y 1: the lower half on the root, the upper
// half on the top bone, and a triangle whose apex at (0, 1.5) is half on each (corner 14).
GrannyModel Bar(const std::string& texture) {
  GrannyModel model;
  model.bones = {{"Bar Root", -1}, {"Bar Top", 0, {0, 1, 0}}};
  auto vertex = [&](float x, float y, std::vector<std::pair<int, float>> weights) {
    model.vertices.push_back({{x, y, 0}, {0, 0, 1}, {0, 0}, std::move(weights)});
  };
  for (auto [x, y] : {std::pair{-0.1f, 0.0f}, {0.1f, 0.0f}, {0.1f, 0.9f}, {-0.1f, 0.9f}}) vertex(x, y, {{0, 1.0f}});
  for (auto [x, y] : {std::pair{-0.1f, 1.1f}, {0.1f, 1.1f}, {0.1f, 2.0f}, {-0.1f, 2.0f}}) vertex(x, y, {{1, 1.0f}});
  vertex(0, 1.5f, {{0, 0.5f}, {1, 0.5f}});
  model.triangles = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}, {3, 2, 8}};
  model.texture = texture;
  return model;
}
constexpr size_t kHalfCorner = 14;

GrannyModel BarAnimation(GrannyModelTrack root, GrannyModelTrack top) {
  GrannyModel model;
  model.bones = {{"Bar Root", -1}, {"Bar Top", 0, {0, 1, 0}}};
  model.tracks = {std::move(root), std::move(top)};
  return model;
}

GrannyModelTrack Track(const std::string& bone, std::vector<float> times, std::vector<std::array<float, 3>> positions,
                       std::array<float, 4> rotation = {0, 0, 0, 1}) {
  return {bone, std::move(times), std::move(positions), {0}, {rotation}};
}

// The top half turned a quarter turn about the joint, for one second.
GrannyModel QuarterTurn() {
  return BarAnimation(Track("Bar Root", {0, 1}, {{0, 0, 0}, {0, 0, 0}}), Track("Bar Top", {0, 1}, {{0, 1, 0}, {0, 1, 0}}, AboutZ(90)));
}

// The whole bar moved along x by a unit a second, for the given seconds.
GrannyModel Slide(float seconds) {
  return BarAnimation(Track("Bar Root", {0, seconds}, {{0, 0, 0}, {seconds, 0, 0}}),
                      Track("Bar Top", {0, seconds}, {{0, 1, 0}, {0, 1, 0}}));
}

class GrannyRender : public testing::Test {
 protected:
  void SetUp() override {
    window_ = GLTestWindow::Get();
    if (!window_) GTEST_SKIP() << "no display for an OpenGL window";
    window_->Begin2D(0, 0, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -1, 3, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    // Not the identity, so that a draw that leaves another matrix behind shows.
    glTranslatef(0, 0, 0.5f);
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GREATER, 0.9f);
    glEnable(GL_ALPHA_TEST);
    for (GLenum array : kArrays) glEnableClientState(array);
  }

  void TearDown() override {
    if (!window_) return;
    for (GLenum array : kArrays) glDisableClientState(array);
    for (GLenum state : {GL_CULL_FACE, GL_TEXTURE_2D, GL_BLEND, GL_ALPHA_TEST}) glDisable(state);
    glBindTexture(GL_TEXTURE_2D, 0);
    pGrannyTextureLoader = nullptr;
  }

  // A fresh frame with the file drawn; GL's modelview matrix and stack are left as they were.
  void Draw(cGrannyFile& file, cGrannyFile* animation, float time, float red = 1, float green = 1, float blue = 1,
            float alpha = 1) {
    glClear(GL_COLOR_BUFFER_BIT);
    GrannyMatrix before, after;
    GLint depthBefore = 0, depthAfter = 0;
    glGetFloatv(GL_MODELVIEW_MATRIX, before.data());
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    file.Render(animation, time, red, green, blue, alpha, false);
    glGetFloatv(GL_MODELVIEW_MATRIX, after.data());
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(after, before);
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }

  // The pixel at a point of the model's plane.
  uint32_t At(float x, float y) const { return window_->Pixel(int((x + 2) * 160), int((y + 1) * 120)); }

  static constexpr GLenum kArrays[] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY};
  GLTestWindow* window_ = nullptr;
};

TEST_F(GrannyRender, TheBarIsTexturedAtRestAndItsTopFollowsTheAnimation) {
  testsupport::ScratchDir folder;
  std::string error;
  ASSERT_TRUE(datawriter::WritePng(folder.File("bar.png"), datawriter::ImageRGBA(4, 4, kBarColour), true, error)) << error;
  cGrannyTextureLoader loader(folder.Path() + "/");
  pGrannyTextureLoader = &loader;
  auto bar = grannytest::Loaded(Bar("C:\\art\\Bar.PNG"));
  ASSERT_TRUE(bar->IsLoaded());
  ASSERT_NE(bar->GetTexture(), nullptr);

  Draw(*bar, nullptr, 0);
  EXPECT_EQ(At(0, 0.5f), kBarColour);
  EXPECT_EQ(At(0, 1.75f), kBarColour);
  EXPECT_EQ(At(-0.6f, 1), kBackground);

  auto turn = grannytest::Bound(*bar, QuarterTurn());
  Draw(*bar, turn.get(), 0);
  EXPECT_EQ(At(0, 0.5f), kBarColour);
  EXPECT_EQ(At(0, 1.75f), kBackground);
  EXPECT_EQ(At(-0.6f, 1), kBarColour);
  const cDeformedArray* posed = turn->GetCachedFrame(0);
  ASSERT_NE(posed, nullptr);
  EXPECT_NEAR(posed->vertices[kHalfCorner * 3], -0.25f, 1e-5f);
  EXPECT_NEAR(posed->vertices[kHalfCorner * 3 + 1], 1.25f, 1e-5f);

  // Half a second into a one-second slide is frame 12, sampled at 0.48 s.
  auto slide = grannytest::Bound(*bar, Slide(1));
  Draw(*bar, slide.get(), 0.5f);
  EXPECT_EQ(At(0.48f, 0.5f), kBarColour);
  EXPECT_EQ(At(-0.05f, 0.5f), kBackground);
  ASSERT_NE(slide->GetCachedFrame(12), nullptr);
  EXPECT_NEAR(slide->GetCachedFrame(12)->vertices[0], -0.1f + 0.48f, 1e-5f);
  pGrannyTextureLoader = nullptr;
}

TEST_F(GrannyRender, WithoutATextureTheColourIsDrawnAndBelowAlphaOneItIsBlended) {
  auto bar = grannytest::Loaded(Bar(""));
  Draw(*bar, nullptr, 0, 1, 0.5f, 0);
  EXPECT_EQ(At(0, 0.5f), 0xFF8000FF);
  // Blended over the blue background with the alpha test off, which is on again after.
  Draw(*bar, nullptr, 0, 1, 0, 0, 0.5f);
  uint32_t blended = At(0, 0.5f);
  EXPECT_NEAR(Red(blended), 128, 2);
  EXPECT_EQ(Green(blended), 0);
  EXPECT_NEAR(Blue(blended), 128, 2);
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
}

// Exposes the colour array, to see whether a draw wrote it.
struct ColourProbe : cGrannyFile {
  std::vector<float>& Colours() { return renderArrays_.colours; }
};

TEST_F(GrannyRender, TheColourArrayIsWrittenOnlyWhenTheColourChanges) {
  auto bar = grannytest::Loaded<ColourProbe>(Bar(""));
  Draw(*bar, nullptr, 0, 1, 0, 0);
  EXPECT_EQ(std::vector<float>(bar->Colours().begin(), bar->Colours().begin() + 4), (std::vector<float>{1, 0, 0, 1}));
  bar->Colours()[5] = 0.25f;
  Draw(*bar, nullptr, 0, 1, 0, 0);
  EXPECT_EQ(bar->Colours()[5], 0.25f);
  Draw(*bar, nullptr, 0, 1, 0, 0, 0.5f);
  EXPECT_EQ(bar->Colours()[5], 0);
  EXPECT_EQ(bar->Colours().back(), 0.5f);
}

TEST_F(GrannyRender, TheTimePicksOneOfTwentyFiveFramesEachPosedOnceAndThenTakenFromTheCache) {
  auto bar = grannytest::Loaded(Bar(""));
  auto slide = grannytest::Bound(*bar, Slide(2));
  ASSERT_FLOAT_EQ(slide->GetDuration(), 2);
  struct Case {
    float time;
    bool last;
    int32_t frame;
    float sampled;
    float timeAfter;
  };
  const float kNaN = std::nanf("");
  for (Case c : {Case{2.0f, false, 0, 0, 0}, Case{1.0f, false, 12, 0.96f, 1.0f}, Case{1.3f, true, 24, 1.92f, 1.3f},
                 Case{1.999f, false, 24, 1.92f, 1.999f}, Case{-1, false, 0, 0, -1}, Case{kNaN, false, 0, 0, kNaN}}) {
    SCOPED_TRACE(c.time);
    float time = c.time;
    bar->Render(slide.get(), time, 1, 1, 1, 1, c.last);
    EXPECT_TRUE(time == c.timeAfter || (std::isnan(time) && std::isnan(c.timeAfter)));
    const cDeformedArray* frame = slide->GetCachedFrame(c.frame);
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(frame->vertices[0], -0.1f + c.sampled, 1e-5f);
  }

  // A cached frame is drawn as it is, and its hands become the animation's.
  cDeformedArray* cached = slide->GetCachedFrame(12);
  cached->hands.left[12] = 42;
  float time = 1.0f;
  bar->Render(slide.get(), time, 1, 1, 1, 1, false);
  EXPECT_EQ(slide->GetCachedFrame(12), cached);
  EXPECT_EQ(slide->GetLeftHandMatrix()[12], 42);
}

// A bone below the root, turned and moved, with a left hand below it.
GrannyModel Arm() {
  GrannyModel model;
  model.bones = {{"master_h_male", -1, {0.5f, 0, 0}, {0, 0, 0.6f, 0.8f}},
                 {"Bip01 L Forearm", 0, {0, 1, 0.2f}, {0.28f, 0.96f, 0, 0}},
                 {"Bip01 L Hand", 1, {0.3f, 0, -0.4f}, {0, 0.6f, 0, 0.8f}}};
  return model;
}

TEST_F(GrannyRender, PosingFormsTheMatricesThatGlsMatrixStackWould) {
  auto arm = grannytest::Loaded(Arm());
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  for (size_t i = 0; i < 3; ++i) {
    const cGrannyBone& bone = grannytest::BoneOf(*arm, i);
    float local[16];
    QuaternionToMatrix(local, bone.position.data(), bone.rotation.data());
    glMultMatrixf(local);
    GrannyMatrix pose;
    glGetFloatv(GL_MODELVIEW_MATRIX, pose.data());
    InvertMatrixInPlace(pose.data());
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(bone.inverseRestMatrix[k], pose[k], 1e-5f) << i << " " << k;
  }
  glTranslatef(0.2f, 0.1f, 0);
  glRotatef(-135, 1, 0, 0);
  glRotatef(-45, 0, 1, 0);
  GrannyMatrix hand;
  glGetFloatv(GL_MODELVIEW_MATRIX, hand.data());
  glPopMatrix();
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(arm->GetLeftHandMatrix()[k], hand[k], 1e-5f) << k;
}

TEST_F(GrannyRender, AFileGivesBackOnlyTheTextureItTook) {
  testsupport::ScratchDir folder;
  cGrannyTextureLoader loader(folder.Path() + "/");
  pGrannyTextureLoader = &loader;
  auto failed = std::make_unique<cGrannyFile>();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(failed->SetTexture("Late.png"));
  testing::internal::GetCapturedStderr();
  std::string error;
  ASSERT_TRUE(datawriter::WritePng(folder.File("late.png"), datawriter::ImageRGBA(4, 4, kBarColour), true, error));
  cGrannyFile holder;
  ASSERT_TRUE(holder.SetTexture("Late.png"));
  failed.reset();
  // Had the failed file given the name back, the holder's entry would be gone and the next
  // file would get a texture of its own.
  cGrannyFile next;
  ASSERT_TRUE(next.SetTexture("late.png"));
  EXPECT_EQ(next.GetTexture(), holder.GetTexture());
}

}  // namespace
