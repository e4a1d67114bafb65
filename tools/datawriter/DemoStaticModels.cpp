/*
 * Builds the demo's static model file in memory: it paints a grained texture for each value of the
 * enum, adds a model per tile, made with ModelBuilder from boxes and quads, and hands the bytes to
 * the caller. Models refer to a texture by its number, which Id takes from the enum, so the enum,
 * the colour table and the order in which textures are added must agree. Coordinates are in tiles,
 * with z up from the ground.
 */
#include "datawriter/DemoStaticModels.h"

#include <algorithm>

#include "datawriter/DemoWorld.h"
#include "datawriter/ModelBuilder.h"
#include "datawriter/ModelWriter.h"
#include "datawriter/TextureWriter.h"

namespace datawriter {

namespace {

using W = DemoWorld;
using T = DemoStaticTexture;

constexpr uint32_t kTileLighting = 1;  // lit with the smoothed normals of the tiles around
constexpr uint32_t kLeafKey = 0xFF00FF;  // magenta holes between the leaves (red in the low byte)
constexpr uint8_t kSolid = 100;

// One row per texture in the order of the enum, which Id turns into an index here. The colours are
// 0xRRGGBB.
const struct {
  const char* name;
  uint32_t color;
} kTextures[] = {{"stone", 0x9696A0}, {"wood", 0x825A32}, {"leaves", 0x287828}, {"roof", 0xAA3C2D},
                 {"meadow", 0x60A038}, {"metal", 0x464650}, {"lamp", 0xFFE696}};

int32_t Id(T texture) { return int32_t(texture); }

// A texture of 64 x 64 pixels, a little grain around its colour; the leaves with holes.
bool Texture(T which, ModelTexture& texture, std::string& error) {
  const uint32_t color = kTextures[Id(which)].color;
  ImageRGBA image(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Gives -2 to 2 in a fixed pattern, the same on every run: x = 1, y = 0 yields 13 % 5 - 2 =
      // 1.
      const int grain = ((x * 13 + y * 7) % 5) - 2;
      // Clamping matters for bright colours: the lamp's red of 255 plus 2 would otherwise wrap
      // round to 1.
      auto channel = [&](int shift) { return uint8_t(std::clamp(int((color >> shift) & 0xFF) + grain, 0, 255)); };
      image.Set(x, y, channel(16), channel(8), channel(0));
      // Cuts out every fifth block of 4 x 4 pixels along each row. The holes are written over the
      // grain, since they must equal the colour key exactly.
      if (which == T::kLeaves && (x / 4 + y / 4) % 5 == 0) image.Set(x, y, 0xFF, 0x00, 0xFF);
    }
  }
  texture.name = kTextures[Id(which)].name;
  texture.colorKeyed = which == T::kLeaves;
  texture.colorKey = kLeafKey;
  return PngBytes(image, false, texture.image, error);
}

// A model of one box, solid in its raster.
StaticModelData BoxModel(const Point3& min, const Point3& max, T texture, uint32_t flags = 0, bool bottom = false) {
  ModelBuilder model(flags);
  model.Box(min, max, Id(texture), bottom);
  return model.Finish(kSolid);
}

StaticModelData Floor() {
  ModelBuilder model(kTileLighting);
  // Raised by 0.02 so that the boards do not lie in the same plane as the ground.
  model.Quad({{0, 0, 0.02f}, {1, 0, 0.02f}, {1, 1, 0.02f}, {0, 1, 0.02f}}, {0, 0, 1}, Id(T::kWood));
  return model.Finish(kSolid);
}

// A crown of leaves seen from inside as well, through the holes of the texture.
StaticModelData Leaves() {
  ModelBuilder model;
  // The crown reaches 0.2 beyond the tile on each side and starts at 1.2, so the top of the 2 high
  // trunk is hidden in it.
  model.Box({-0.2f, -0.2f, 1.2f}, {1.2f, 1.2f, 2.8f}, Id(T::kLeaves), true, true);
  return model.Finish(40);
}

// A board on a post, painted with the sign's own art.
StaticModelData Sign() {
  ModelBuilder model(0, W::kSign);
  model.Box({0.45f, 0.45f, 0}, {0.55f, 0.55f, 0.8f}, Id(T::kWood));
  // The -1 is no number of a texture in the file; the picture comes from the art id given to the
  // builder.
  model.Quad({{0.1f, 0.5f, 0.8f}, {0.9f, 0.5f, 0.8f}, {0.9f, 0.5f, 1.4f}, {0.1f, 0.5f, 1.4f}}, {0, 1, 0}, -1, true);
  return model.Finish(kSolid);
}

StaticModelData LampPost() {
  ModelBuilder model;
  model.Box({0.45f, 0.45f, 0}, {0.55f, 0.55f, 2.4f}, Id(T::kMetal));
  model.Box({0.35f, 0.35f, 2.4f}, {0.65f, 0.65f, 2.8f}, Id(T::kLamp), true);
  ModelLight light;
  // The centre of the lamp box, which spans 2.4 to 2.8.
  light.x = 0.5f, light.y = 0.5f, light.z = 2.6f;
  light.radius = 4;
  light.red = 255, light.green = 220, light.blue = 150;
  model.SetLight(light);
  return model.Finish(kSolid);
}

StaticModelData Brazier() {
  ModelBuilder model;
  model.Box({0.25f, 0.25f, 0}, {0.75f, 0.75f, 0.6f}, Id(T::kMetal));
  ModelLight light;
  light.flickering = true;
  light.x = 0.5f, light.y = 0.5f, light.z = 1.0f;
  light.radius = 3;
  light.red = 255, light.green = 150, light.blue = 60;
  light.minDelay = 60, light.maxDelay = 200, light.amount = 40;
  model.SetLight(light);
  ModelEffect fire;
  // Must equal the name of an effect in the demo's particle effects.
  fire.name = "fire";
  // The flames start at the top of the metal box, and the light hangs 0.4 above them.
  fire.x = 0.5f, fire.y = 0.5f, fire.z = 0.6f;
  model.SetEffect(fire);
  return model.Finish(kSolid);
}

}  // namespace

// Gives the plain colour without grain. kCount is no texture and must not be passed, as it would
// index past the table.
uint32_t DemoStaticTextureColor(DemoStaticTexture texture) { return kTextures[Id(texture)].color; }

bool DemoStaticModels(std::vector<uint8_t>& out, std::string& error) {
  ModelFileWriter file;
  // Textures go in by rising number, so that a texture's place in the file is the number the
  // models use.
  for (int32_t id = 0; id < Id(T::kCount); ++id) {
    ModelTexture texture;
    if (!Texture(T(id), texture, error)) return false;
    file.AddTexture(texture);
  }
  file.AddName(W::kMeadow, "meadow");
  file.AddModel(W::kWallWest, BoxModel({0, 0, 0}, {1, 1, 2}, T::kStone, kTileLighting));
  file.AddModel(W::kWallNorth, BoxModel({0, 0, 0}, {1, 1, 2}, T::kStone, kTileLighting));
  file.AddModel(W::kFloor, Floor());
  file.AddModel(W::kRoof, BoxModel({0, 0, 0}, {1, 1, 0.3f}, T::kRoof, kTileLighting, true));
  file.AddModel(W::kTrunk, BoxModel({0.4f, 0.4f, 0}, {0.6f, 0.6f, 2}, T::kWood));
  file.AddModel(W::kLeaves, Leaves());
  file.AddModel(W::kSign, Sign());
  file.AddModel(W::kLampPost, LampPost());
  file.AddModel(W::kBrazier, Brazier());
  file.AddModel(W::kChest, BoxModel({0.15f, 0.25f, 0}, {0.85f, 0.75f, 0.5f}, T::kWood));
  file.AddModel(W::kBarrel, BoxModel({0.2f, 0.2f, 0}, {0.8f, 0.8f, 0.8f}, T::kWood));
  // Written only on success; when a texture fails, out keeps what it held.
  out = file.Bytes();
  return true;
}

}  // namespace datawriter
