#pragma once

#include <cstdint>
#include <memory>

#include "renderer/Renderer.h"
#include "renderer/3d/SkyBox.h"

class Texture;

// Draws the world in 3D around the camera's block: fog and the sky box, the terrain and statics
// of the map blocks within the view distance batched in the scene vertex buffer, then the water
// and finally the GUI. Everything is drawn relative to the camera's block, so a block dx, dy
// blocks away lies at (8 dx, 8 dy) and the floats stay small.
class Renderer3D : public Renderer {
 public:
  static constexpr char kWaterImage[] = "./textures/water1.png";
  static constexpr uint8_t kWaterAlpha = 200;

  Renderer3D();
  ~Renderer3D() override;

  // Loads the water, the sky box of map 0 and sets up the scene vertex buffer.
  int Init() override;
  int DeInit() override;
  // DrawFrame, then Present.
  int RenderScene() override;
  // Shows the sky box of the map; throws "unknown map!" for a map without a description.
  void SetMap(int mapId) override;

  // Blocks from -distance to distance - 1 around the camera's block are drawn.
  int GetViewDistance() const { return viewDistance_; }
  const SkyBox& GetSkyBox() const { return skyBox_; }
  const Texture* GetWaterTexture() const { return water_.get(); }

  // The frame in the back buffer, where a test can read it before it is shown.
  void DrawFrame();
  // The frame counter and the buffer swap, when the window is ready.
  void Present() const;

 private:
  void SetFog() const;

  int viewDistance_;
  SkyBox skyBox_;
  std::unique_ptr<Texture> water_;
};
