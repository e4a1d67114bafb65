#include "renderer/3d/Renderer3D.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "Config.h"
#include "Exceptions.h"
#include "SDLScreen.h"
#include "Ticks.h"
#include "gui/GUIHandler.h"
#include "loaders/ArtLoader.h"
#include "loaders/MapInfo.h"
#include "renderer/DynamicObjects.h"
#include "renderer/MapBuffer.h"
#include "renderer/Texture.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/Frustum.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/SceneLighting.h"
#include "renderer/3d/SceneMaker.h"
#include "renderer/3d/SunCycle.h"
#include "renderer/3d/WaterClock.h"
#include "renderer/3d/Whole.h"
#include "renderer/particles/ParticleHandler.h"

namespace {

constexpr float kNoHit = 1000000;

// The world cell of a cell inside a block; false beyond the last coordinate a cell can have.
bool WorldCell(int blockX, int blockY, int cell, int& x, int& y) {
  const int64_t worldX = int64_t(blockX) * 8 + cell % 8;
  const int64_t worldY = int64_t(blockY) * 8 + cell / 8;
  if (worldX > INT_MAX || worldY > INT_MAX) return false;
  x = int(worldX);
  y = int(worldY);
  return true;
}

// The block dx, dy blocks from the camera's; false where its coordinates lie beyond int.
bool BlockNear(int dx, int dy, int& x, int& y) {
  const int64_t blockX = int64_t(pCamera.blockX) + dx;
  const int64_t blockY = int64_t(pCamera.blockY) + dy;
  if (blockX < INT_MIN || blockX > INT_MAX || blockY < INT_MIN || blockY > INT_MAX) return false;
  x = int(blockX);
  y = int(blockY);
  return true;
}

}  // namespace

void AdvanceFader(cFader& fader, uint32_t now) {
  if (fader.startTick == 0) return;
  const int32_t elapsed = int32_t(now - fader.startTick);
  if (fader.duration == 0 || elapsed > int32_t(fader.duration)) {
    fader.currentAlpha = fader.endAlpha;
    fader.startTick = 0;
    fader.done = true;
    return;
  }
  fader.currentAlpha =
      fader.startAlpha + (fader.endAlpha - fader.startAlpha) / float(fader.duration) * float(elapsed);
}

Renderer3D::Renderer3D() : viewDistance_(VIEWDISTANCE) {
  // A renderer made anew (quarn_init) lights its world from the first sun, not the last one's.
  pSceneLighting.sun = SceneLighting().sun;
}

Renderer3D::~Renderer3D() = default;

int Renderer3D::Init() {
  water_ = std::make_unique<Texture>();
  if (!water_->LoadFromFile(kWaterImage, kWaterAlpha)) water_.reset();
  shadow_ = std::make_unique<Texture>();
  if (!LoadTexture(kShadowImage, *shadow_)) shadow_.reset();
  SetMap(0);
  LoadCursors();
  pSceneMaker.Init();
  return 1;
}

int Renderer3D::DeInit() {
  skyBox_.Free();
  water_.reset();
  shadow_.reset();
  pSceneMaker.DeInit();
  // The items outlive the renderer: they let go of its fades.
  for (const auto& fader : faders_) pDynamicObjectList.FinishFader(fader.get());
  return 1;
}

void Renderer3D::LoadCursors() const {
  if (!pArtLoader.IsOpen()) return;
  for (int slot = 0; slot < 4; ++slot) {
    // A cursor that the art file lacks keeps the image it had.
    if (Texture* cursor = pArtLoader.LoadArt(kCursorArt[slot], true, true)) pGUIHandler.SetTexture(slot, cursor);
  }
}

void Renderer3D::SetMap(int mapId) {
  skyBox_.Free();
  const MapInfoEntry* map = pMapInfoLoader.GetMapInfo(mapId);
  if (!map) THROWEXCEPTION("unknown map!");
  skyBox_.Load(map->skybox.empty() ? std::string(SkyBox::kDefaultName) : map->skybox);
}

int Renderer3D::RenderScene() {
  DrawFrame();
  if (ScreenReady()) pSDLScreen->Present();
  return 1;
}

void Renderer3D::DrawFrame() {
  const uint32_t now = GetTicks();
  SetFog();
  pSceneMaker.Reset();
  AdvanceFaders(now);
  glEnable(GL_CULL_FACE);
  if (ScreenReady()) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  StepSun(now);
  FollowPlayer();

  // Culling, the frustum and the roof are renewed only when the camera moved.
  const bool update = pCamera.changed;
  pCamera.changed = false;
  pCamera.ApplyRotation();
  skyBox_.Draw();
  if (ScreenReady()) glClear(GL_DEPTH_BUFFER_BIT);
  pCamera.ApplyView();
  pCamera.StoreMatrices();
  if (update) UpdateFrustum();
  if (update || roofZ_ == kRoofRetry) UpdateRoof(now);
  if (update) GetMapbuffer()->ClearDrawnFlags();

  inView_.clear();
  ForEachBlockInView([this, update](cMapblock3D& block, int dx, int dy) {
    inView_.push_back({&block, dx, dy});
    block.Render(pSceneMaker, dx, dy, update, float(8 * dx), float(8 * dy));
  });
  DrawItems();
  DrawPreview();
  pSceneMaker.Render();
  DrawWater(update, now);
  DrawCharacters(now);
  pParticleHandler.Render();
  // Faded roofs over everything opaque, so that what they hid shows through them.
  pSceneMaker.RenderTranslucent();
  pGUIHandler.Draw();
}

void Renderer3D::SetFog() const {
  // The fog closes in a little inside the last drawn ring of blocks, so that the edge of the
  // world never shows; zooming out moves it away with the eye.
  const float start = (float(viewDistance_) - 2.5f) * 8 + pCamera.zoom;
  glFogf(GL_FOG_START, start);
  glFogf(GL_FOG_END, start + 8);
}

void Renderer3D::AdvanceFaders(uint32_t now) {
  for (auto& fader : faders_) AdvanceFader(*fader, now);
  auto done = std::stable_partition(faders_.begin(), faders_.end(), [](const auto& fader) { return !fader->done; });
  if (done == faders_.end()) return;
  cMapbuffer* buffer = GetMapbuffer();
  for (auto it = done; it != faders_.end(); ++it) {
    buffer->FinishFader(it->get());
    pDynamicObjectList.FinishFader(it->get());
  }
  faders_.erase(done, faders_.end());
}

void Renderer3D::StepSun(uint32_t now) const {
  if (!pSunCycle.Step(now, pSceneLighting.sun)) return;
  GetMapbuffer()->InvalidateLight();
  pDynamicObjectList.InvalidateLight();
}

int Renderer3D::FindRoof() const {
  // In 64 bits: a focus far outside the map has no roof, and finding that out must not overflow.
  const int64_t x = 8 * int64_t(pCamera.blockX) - Whole(pCamera.offsetX);
  const int64_t y = 8 * int64_t(pCamera.blockY) - Whole(pCamera.offsetY);
  if (x < 0 || y < 0 || x > INT_MAX || y > INT_MAX) return cMapbuffer::kNoRoof;
  const int z = int(std::clamp<int64_t>(-Whole(pCamera.offsetZ), INT_MIN, INT_MAX - 15));
  const cMapblock3D* block = GetMapbuffer()->GetBlock(int(x / 8), int(y / 8));
  if (block && block->GetRoofZ(z, int(x % 8), int(y % 8)) != cMapblock::kNoRoof) return z + 15;
  if (pDynamicObjectList.GetRoofZ(int(x), int(y), z) != cDynamicObjectList::kNoRoof) return z + 15;
  return cMapbuffer::kNoRoof;
}

void Renderer3D::UpdateRoof(uint32_t now) {
  const int roof = cameraRoofCutting ? FindRoof() : cMapbuffer::kNoRoof;
  if (roof == roofZ_) return;
  cMapbuffer* buffer = GetMapbuffer();
  buffer->SetRoofZ(roof);
  buffer->ApplyRoof();
  if (!faders_.empty()) {
    roofZ_ = kRoofRetry;  // the running fades end first
    return;
  }
  StartFade(now, 255, RoofFadeAlpha(), false, roof);
  StartFade(now, RoofFadeAlpha(), 255, true, roof);
  roofZ_ = roof;
}

void Renderer3D::StartFade(uint32_t now, float from, float to, bool below, int z) {
  auto fader = std::make_unique<cFader>();
  fader->startTick = now ? now : 1;  // a start tick of 0 marks a stopped fade
  fader->duration = uint32_t(std::max(ROOF_FADE_TIME, 0));
  fader->startAlpha = from;
  fader->endAlpha = to;
  fader->currentAlpha = from;
  const cMapbuffer* buffer = GetMapbuffer();
  int attached = 0;
  for (int dy = -viewDistance_; dy < viewDistance_; ++dy) {
    for (int dx = -viewDistance_; dx < viewDistance_; ++dx) {
      int x, y;
      cMapblock3D* block = BlockNear(dx, dy, x, y) ? buffer->FindBlock(x, y) : nullptr;
      if (block) attached += block->SetFader(z, uint8_t(from), fader.get(), below);
    }
  }
  attached += pDynamicObjectList.SetFader(uint8_t(from), fader.get(), below, z);
  if (attached > 0) faders_.push_back(std::move(fader));
}

void Renderer3D::ForEachBlockInView(const std::function<void(cMapblock3D& block, int dx, int dy)>& visit) const {
  cMapbuffer* buffer = GetMapbuffer();
  for (int dy = -viewDistance_; dy < viewDistance_; ++dy) {
    for (int dx = -viewDistance_; dx < viewDistance_; ++dx) {
      int x, y;
      cMapblock3D* block = BlockNear(dx, dy, x, y) ? buffer->GetBlock(x, y) : nullptr;
      if (block) visit(*block, dx, dy);
    }
  }
}

void Renderer3D::DrawWater(bool update, uint32_t now) {
  if (!water_) return;
  pWaterClock.Advance(now);
  glBindTexture(GL_TEXTURE_2D, water_->GetName());
  for (const BlockInView& each : inView_) {
    if (!each.block->HasWater()) continue;
    glPushMatrix();
    glTranslatef(float(8 * each.dx), float(8 * each.dy), 0);
    each.block->RenderWater(each.dx, each.dy, update, pWaterClock.seconds);
    glPopMatrix();
  }
}

bool Renderer3D::PickPosition(int mouseX, int mouseY, int zLimit, int& x, int& y, int& z) {
  pCamera.ApplyView();
  Vector3 direction, origin;
  pCamera.GetPickRay(mouseX, mouseY, direction, origin);
  struct Hit {
    float distance = kNoHit;
    int blockX = 0, blockY = 0, cell = 0, z = 0;
  } best;
  ForEachBlockInView([&](cMapblock3D& block, int dx, int dy) {
    const float offsetX = float(8 * dx), offsetY = float(8 * dy);
    float distance = kNoHit;
    if (const cStaticObject* object = block.PickStatic(origin, direction, distance, offsetX, offsetY, zLimit)) {
      if (distance < best.distance) {
        best = {distance, object->blockX, object->blockY, object->x + 8 * object->y, object->z + object->tileHeight};
      }
    }
    int groundZ = 0;
    const int cell = block.PickGround(origin, direction, distance, offsetX, offsetY, groundZ);
    if (cell != cMapblock3D::kNoGround && distance < best.distance) {
      best = {distance, block.BlockX(), block.BlockY(), cell, groundZ};
    }
  });
  // Nothing is picked where the nearest hit lies beyond the last coordinate a cell can have.
  if (best.distance == kNoHit || !WorldCell(best.blockX, best.blockY, best.cell, x, y)) return false;
  z = best.z;
  return true;
}
