#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "renderer/3d/Light3D.h"

struct cStaticModelLight;

// Every point light of the world, from the statics of the cached blocks and from the world items.
// A light is handed to the blocks of its range in the current map buffer and to every item's
// light set when it comes, and taken from them again before it is deleted.
class cLightManager {
 public:
  using Lights = std::vector<std::unique_ptr<cLight3D>>;

  cLightManager() = default;
  ~cLightManager() { Clear(); }
  cLightManager(const cLightManager&) = delete;
  cLightManager& operator=(const cLightManager&) = delete;

  // The light of a model's definition at the placed position (see MakeLight), handed round;
  // null without a definition.
  cLight3D* AddLight(float x, float y, float z, const cStaticModelLight* definition);
  // Takes the light from the blocks of its range and from the items, then deletes it. A light
  // the manager does not hold is taken from them all the same and not deleted.
  void RemoveLight(cLight3D* light);
  // Lets every light flicker on to the tick.
  void Update(uint32_t ticks);
  // Removes every light.
  void Clear();

  // Calls `visit` with every light whose block range covers the block.
  void ForEachLightReaching(int blockX, int blockY, const std::function<void(cLight3D* light)>& visit) const;
  const Lights& GetLights() const { return lights_; }

 private:
  Lights lights_;
};

extern cLightManager pLightManager;
