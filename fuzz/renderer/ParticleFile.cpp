// Arbitrary bytes as xml/particles.xml: the file loaded, every definition started by its name,
// by its effect id and as a moving effect, the effects advanced over four seconds of a fake
// clock and their quads built, every number in them finite. The textures are made empty, so no
// GL is needed and no file that the input names is opened.
//
// Input: the whole file. An empty corpus is first seeded with the demo's particles.xml and a
// file written out by hand.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "FuzzCorpus.h"
#include "Ticks.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/DemoParticles.h"
#include "datawriter/ParticlesXmlWriter.h"
#include "loaders/StaticModels.h"
#include "renderer/3d/Matrix.h"
#include "renderer/particles/ParticleHandler.h"
#include "renderer/particles/ParticleLoader.h"

namespace {

// Beyond this many live particles the run stops stepping: the file may ask for any number of
// bursts of up to the bound each, which says nothing more about the code.
constexpr size_t kMostLiveParticles = 100000;

std::string gFolder;
std::string gPath;
uint32_t gNow = 0;
ParticleQuads gQuads;

uint32_t FakeTicks() { return gNow; }
bool EmptyTexture(const std::string&, Texture&) { return false; }

const char kByHand[] = R"(<effect_collection><effect><name>a</name><time>10</time><appeartype>1</appeartype>
<effect_id>1</effect_id><particletype_definition><id>1</id><texcoord_w>8</texcoord_w></particletype_definition>
<particle_definition><speed><angle2>180</angle2><coneangle>90</coneangle><amount><average>1</average></amount>
</speed><lifetime><average>0.5</average><variance>0.5</variance></lifetime><size><average>30</average></size>
<particletype>1</particletype><amount>3</amount><transformspeed>1</transformspeed>
<emission><type>rotation</type><angle1>30</angle1><angle2>60</angle2></emission>
<emission><type>circle</type><radius>1</radius></emission></particle_definition></effect></effect_collection>)";

void WriteSeeds(const std::string& corpus) {
  if (!CorpusIsEmpty(corpus)) return;
  const std::string demo = datawriter::ParticlesXml(datawriter::DemoParticles::Effects());
  datawriter::WriteFile(corpus + "/demo", std::vector<uint8_t>(demo.begin(), demo.end()));
  datawriter::WriteFile(corpus + "/by_hand", std::vector<uint8_t>(kByHand, kByHand + sizeof(kByHand) - 1));
}

cStaticModelEffect ModelEffect(const std::string& name) {
  datawriter::ByteWriter record;
  record.FixedString(name, 32);
  for (int i = 0; i < 6; ++i) record.U32(0);
  ByteReader reader(record.Data());
  return cStaticModelEffect(reader);
}

size_t LiveParticles() {
  size_t live = 0;
  for (const auto& entry : pParticleHandler.GetEffects()) live += entry.second->Particles().size();
  return live;
}

void BuildAndCheckQuads() {
  float modelview[16];
  MatrixRotate(modelview, 1, 0.5f, 0.2f, 0.7f);
  modelview[14] = -13;
  pParticleHandler.BuildQuads(modelview, 1, 2, gQuads);
  for (const ParticleVertex& v : gQuads.vertices) {
    const float numbers[] = {v.s, v.t, v.r, v.g, v.b, v.a, v.x, v.y, v.z};
    for (float number : numbers) {
      if (!std::isfinite(number)) abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if ((*argv)[i][0] != '-') WriteSeeds((*argv)[i]);
  char folder[] = "/tmp/quarn-particle-fuzz-XXXXXX";
  if (!mkdtemp(folder)) return 0;
  gFolder = folder;
  gPath = gFolder + "/particles.xml";
  atexit([] { std::filesystem::remove_all(gFolder); });
  pTicks = FakeTicks;
  pParticleLoader.SetTextureLoader(EmptyTexture);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  datawriter::WriteFile(gPath, std::vector<uint8_t>(data, data + size));
  gNow = 1000;
  pParticleLoader.Load(gPath);
  for (const auto& [name, definition] : pParticleLoader.GetDefinitions()) {
    pParticleHandler.AddEffect(ModelEffect(name), 10, 20, 0.5f);
    pParticleHandler.AddEffectById(definition->effectId, 11, 20, 0.5f);
    pParticleHandler.AddMovingEffect(definition->effectId, 12, 20, 0.5f, 14.5f, 18, 1);
  }
  for (int step = 0; step < 20 && LiveParticles() < kMostLiveParticles; ++step) {
    gNow += 200;
    pParticleHandler.Update();
    BuildAndCheckQuads();
  }
  pParticleHandler.Clear();
  pParticleLoader.Clear();
  return 0;
}
