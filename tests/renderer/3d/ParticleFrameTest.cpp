// Particle effects in a frame of the demo world: one large particle of a known colour blended at
// its alpha where the camera projects it, the GL state the pass leaves, and the demo's effects
// on screen.

#include "WorldFrame.h"

#include "datawriter/DemoParticles.h"
#include "renderer/DynamicObjects.h"
#include "renderer/particles/ParticleHandler.h"
#include "renderer/particles/ParticleLoader.h"

namespace {

constexpr uint32_t kRed = 0xFF2010;
constexpr int kX = datawriter::DemoWorld::kStartX, kY = datawriter::DemoWorld::kStartY;
constexpr float kZ = 1.2f + 0.5f;  // half a cell above the yard, drawn units

// One still particle of lifetime 2 and size 10, red all over.
const char kBlob[] = R"(<effect_collection><effect>
  <name>blob</name><time>0</time><appeartype>0</appeartype><texture>blob.png</texture><effect_id>50</effect_id>
  <particle_definition>
    <speed><angle2>90</angle2></speed><acceleration><angle2>90</angle2></acceleration>
    <lifetime><average>2</average></lifetime><size><average>1000</average></size><amount>1</amount>
  </particle_definition></effect></effect_collection>)";

class ParticleFrame : public WorldFrame {
 protected:
  void TearDown() override {
    pParticleHandler.Clear();
    testing::internal::CaptureStdout();
    pDynamicObjectList.Clear();
    testing::internal::GetCapturedStdout();
    WorldFrame::TearDown();
  }
  uint32_t PixelAt(float x, float y, float z) const {
    int px = 0, py = 0;
    EXPECT_TRUE(PixelOf(x, y, z * 10, px, py));
    return window_->Pixel(px, py);
  }
  void Advance(uint32_t milliseconds) {
    clock_.Advance(milliseconds);
    pParticleHandler.Update();
  }
};

TEST_F(ParticleFrame, AParticleShowsItsTextureBlendedAtItsAlphaWhereTheCameraPutsIt) {
  std::string error;
  ASSERT_TRUE(datawriter::WritePng(dir_.File("textures/blob.png"), datawriter::ImageRGBA(32, 32, kRed << 8 | 0xFF),
                                   true, error));
  dir_.Write("xml/blob.xml", kBlob);
  pParticleLoader.Load("xml/blob.xml");
  renderer_->DrawFrame();
  const uint32_t ground = PixelAt(kX, kY, kZ);
  int px = 0, py = 0;
  ASSERT_TRUE(PixelOf(kX, kY, kZ * 10, px, py));
  const uint32_t beside = window_->Pixel(px + 100, py);  // the quad is some 65 pixels wide

  pParticleHandler.AddEffectById(50, kX, kY, kZ);
  Advance(0);  // the burst: alpha 1
  renderer_->DrawFrame();
  EXPECT_TRUE(ColourNear(PixelAt(kX, kY, kZ), kRed, 3));
  Advance(1000);  // half its life gone: (1 / 2)^2
  renderer_->DrawFrame();
  window_->SaveScreenshot("particles_blob");
  uint32_t blended = 0;
  for (int shift : {16, 8, 0}) {
    const double channel = 0.25 * ((kRed >> shift) & 0xFF) + 0.75 * ((ground >> (shift + 8)) & 0xFF);
    blended |= uint32_t(std::lround(channel)) << shift;
  }
  EXPECT_TRUE(ColourNear(PixelAt(kX, kY, kZ), blended, 3));
  EXPECT_EQ(window_->Pixel(px + 100, py), beside);

  // The pass leaves depth writes, culling and the alpha test on.
  glDisable(GL_CULL_FACE);
  pParticleHandler.Render();
  GLboolean depthWrites = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_TRUE(depthWrites);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

// For a person to look at: the demo's effects, the fire on a brazier in the yard among them.
TEST_F(ParticleFrame, TheDemosEffectsOnScreen) {
  std::string error;
  for (const auto& [name, image] : datawriter::DemoParticles::Textures()) {
    ASSERT_TRUE(datawriter::WritePng(dir_.File("textures/" + name), image, true, error)) << error;
  }
  ASSERT_FALSE(pParticleLoader.GetDefinitions().empty());  // the demo's xml/particles.xml
  testing::internal::CaptureStdout();
  pDynamicObjectList.AddWorldItem(1, datawriter::DemoWorld::kBrazier, 0, kX + 1, kY - 1, 12, 1, 0, 0, 0);
  testing::internal::GetCapturedStdout();
  pParticleHandler.AddEffectById(datawriter::DemoParticles::kSmokeId, kX - 2.0f, kY + 1.0f, 1.2f);
  for (int step = 0; step < 60; ++step) {
    if (step == 50) pParticleHandler.AddEffectById(datawriter::DemoParticles::kFlashId, kX + 1.5f, kY + 2.0f, 1.6f);
    Advance(20);
  }
  renderer_->DrawFrame();
  window_->SaveScreenshot("particles_demo");
  size_t particles = 0;
  for (const auto& entry : pParticleHandler.GetEffects()) particles += entry.second->Particles().size();
  EXPECT_GT(particles, 50u);
}

}  // namespace
