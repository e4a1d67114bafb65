// Arbitrary bytes as the static-model file: the container, the texture stream and every model
// stream read by Init; every model that loads drawn into a scene vertex buffer, tested against
// a few rays and placed on a small map (see PlaceOnAMap), and every texture entry decoded to
// pixels without an upload.
//
// Input: the whole file. An empty corpus is first seeded with the demo world's models and a
// file written out by hand.

#include <unistd.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "FuzzCorpus.h"
#include "Exceptions.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/DemoStaticModels.h"
#include "loaders/StaticModelFixture.h"
#include "loaders/StaticModelLoader.h"
#include "renderer/3d/FakeMap.h"
#include "renderer/3d/LightManager.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/MapBuffer3D.h"
#include "renderer/3d/SceneMaker.h"
#include "renderer/DynamicObjects.h"
#include "renderer/MapBuffer.h"
#include "renderer/SurfacePixels.h"

namespace {

std::string gFolder;
std::string gPath;
cStaticModelLoader gLoader;
SceneMaker gScene;

void WriteSeeds(const std::string& corpus) {
  if (!CorpusIsEmpty(corpus)) return;
  std::vector<uint8_t> demo;
  std::string error;
  if (datawriter::DemoStaticModels(demo, error)) datawriter::WriteFile(corpus + "/demo", demo);
  datawriter::WriteFile(corpus + "/fixture", modelfixture::File());
}

void DecodeTextures() {
  BinaryFile file;
  if (!file.Open(gPath)) return;
  const cStaticTextureLoader& textures = gLoader.Textures();
  for (size_t i = 0; i < textures.EntryCount(); ++i) {
    std::string error;
    SurfacePtr surface = textures.Entry(i).Decode(file, error);
    if (!surface) continue;
    if (textures.Entry(i).IsColorKeyed() && surface->format->BitsPerPixel == 24)
      RGBAFromSurface24ColorKey(surface.get(), textures.Entry(i).ColorKey());
    else
      PackSurfaceRows(surface.get());
  }
}

void DrawAndPick() {
  const Vector3 rays[][2] = {{{0.5f, 0.5f, 10}, {0, 0, -1}}, {{-5, 0.5f, 0.5f}, {1, 0, 0}}, {{3, 3, 3}, {-1, -1, -1}}};
  for (const auto& entry : gLoader.Table()) {
    cStaticModel* model = gLoader.GetModel(entry.first);
    gScene.Reset();
    model->Render(gScene, 1, 2, 0.3f, 255);
    model->Render(gScene, 1, 2, 0.3f, 100);
    for (const auto& ray : rays) {
      float distance = 0;
      model->RayIntersect(ray[0], ray[1], 0, 0, 0, distance);
    }
  }
}

void CombineAll(cMapblock3D& block) {
  block.GroundLight().Combine();
  for (cStaticObject& object : block.Statics()) {
    if (object.light) object.light->Combine();
  }
}

// The model as a static in the last column of a block of flat land, its east side over the edge
// into the neighbour generated before it: its light set, its light nodes linked into the
// neighbour's, its raster in both grids, its light added; and as a world item beside it. Then
// one sun relight and the colours combined, and everything removed again.
void PlaceOnAMap(int tile) {
  FakeMap map(4, 3);
  map.Fill(3, 0);
  map.AddStatic(15, 9, 0, uint16_t(tile));
  cMapbuffer3D buffer;
  pMapbuffer = &buffer;
  cMapblock3D* east = buffer.GetBlock(2, 1);
  cMapblock3D* home = buffer.GetBlock(1, 1);
  pDynamicObjectList.AddWorldItem(1, uint16_t(tile), 0, 14, 9, 0, 1, 0, 0, 0);
  for (cMapblock3D* block : {home, east}) {
    block->Relight();
    CombineAll(*block);
  }
  pDynamicObjectList.Clear();
  buffer.Clear();
  pMapbuffer = nullptr;
}

void PlaceOnAMap() {
  pStaticShapes = &gLoader;
  for (const auto& entry : gLoader.Table()) PlaceOnAMap(entry.first);
  pStaticShapes = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if ((*argv)[i][0] != '-') WriteSeeds((*argv)[i]);
  char folder[] = "/tmp/quarn-model-fuzz-XXXXXX";
  if (!mkdtemp(folder)) return 0;
  gFolder = folder;
  gPath = gFolder + "/models.qxm";
  atexit([] { std::filesystem::remove_all(gFolder); });
  gScene.Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  datawriter::WriteFile(gPath, std::vector<uint8_t>(data, data + size));
  try {
    gLoader.Init(gPath);
  } catch (const cException&) {
    return 0;
  }
  DecodeTextures();
  DrawAndPick();
  PlaceOnAMap();
  gLoader.DeInit();
  return 0;
}
