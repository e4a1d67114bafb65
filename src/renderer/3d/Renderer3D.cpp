#include "renderer/3d/Renderer3D.h"

#include <GL/gl.h>
#include <SDL.h>

#include "Config.h"
#include "Exceptions.h"
#include "SDLScreen.h"
#include "Ticks.h"
#include "loaders/MapInfo.h"
#include "renderer/Texture.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/Frustum.h"
#include "renderer/3d/SceneMaker.h"

namespace {

bool ScreenReady() { return pSDLScreen && pSDLScreen->IsReady(); }

}  // namespace

Renderer3D::Renderer3D() : viewDistance_(VIEWDISTANCE) {}

Renderer3D::~Renderer3D() = default;

int Renderer3D::Init() {
  water_ = std::make_unique<Texture>();
  if (!water_->LoadFromFile(kWaterImage, kWaterAlpha)) water_.reset();
  SetMap(0);
  pSceneMaker.Init();
  return 1;
}

int Renderer3D::DeInit() {
  skyBox_.Free();
  water_.reset();
  pSceneMaker.DeInit();
  return 1;
}

void Renderer3D::SetMap(int mapId) {
  skyBox_.Free();
  const MapInfoEntry* map = pMapInfoLoader.GetMapInfo(mapId);
  if (!map) THROWEXCEPTION("unknown map!");
  skyBox_.Load(map->skybox.empty() ? std::string(SkyBox::kDefaultName) : map->skybox);
}

int Renderer3D::RenderScene() {
  DrawFrame();
  Present();
  return 1;
}

void Renderer3D::DrawFrame() {
  SetFog();
  pSceneMaker.Reset();
  glEnable(GL_CULL_FACE);
  if (ScreenReady()) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);

  const bool update = pCamera.changed;
  pCamera.changed = false;
  pCamera.ApplyRotation();
  skyBox_.Draw();
  if (ScreenReady()) glClear(GL_DEPTH_BUFFER_BIT);
  pCamera.ApplyView();
  pCamera.StoreMatrices();
  if (update) UpdateFrustum();

  pSceneMaker.Render();
  pSceneMaker.RenderTranslucent();
}

void Renderer3D::Present() const {
  if (!ScreenReady()) return;
  pSDLScreen->ShowFps();
  glFinish();
  SDL_GL_SwapBuffers();
}

void Renderer3D::SetFog() const {
  // The fog closes in half a block inside the last drawn ring of blocks, so that the edge of
  // the world never shows; zooming out moves it away with the eye.
  const float start = (float(viewDistance_) - 2.5f) * 8 + pCamera.zoom;
  glFogf(GL_FOG_START, start);
  glFogf(GL_FOG_END, start + 8);
}
