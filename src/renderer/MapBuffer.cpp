/*
 * Owns the cached map blocks and passes changes of light, roof, camera and fades on to them.
 * Blocks come in through InsertBlock and go out through Clear or FreeBuffer; both ways out first
 * take the block's registered lights from the light manager, because that step needs the blocks
 * alive.
 */
#include "renderer/MapBuffer.h"

#include <algorithm>

#include "Config.h"
#include "Exceptions.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/LightManager.h"
#include "renderer/3d/MapBlock3D.h"

cMapbuffer::~cMapbuffer() { Clear(); }

cMapbuffer* GetMapbuffer() {
  if (!pMapbuffer) THROWEXCEPTION("Invalid Map buffer access");
  return pMapbuffer;
}

// Clamped before the narrowing cast, which would turn 300 into 44.
uint8_t RoofFadeAlpha() { return uint8_t(std::clamp(ROOF_FADE_ALPHA, 0, 255)); }

cMapblock3D* cMapbuffer::FindBlock(int x, int y) const {
  // BlockKey casts to unsigned, so a negative coordinate would become a huge valid-looking key.
  if (x < 0 || y < 0) return nullptr;
  auto found = blocks_.find(BlockKey(x, y));
  return found == blocks_.end() ? nullptr : found->second.get();
}

cMapblock3D* cMapbuffer::InsertBlock(std::unique_ptr<cMapblock3D> block) {
  // Replacing a cached block would leave every pointer to it dangling.
  auto [at, inserted] = blocks_.try_emplace(BlockKey(block->BlockX(), block->BlockY()), std::move(block));
  // When the key is taken, try_emplace does not move from its argument, so the parameter still
  // owns the rejected block and deletes it on return.
  return inserted ? at->second.get() : nullptr;
}

void cMapbuffer::Clear() {
  ReleaseLights();
  blocks_.clear();
}

void cMapbuffer::ReleaseLights() {
  for (auto& [key, block] : blocks_) ReleaseLights(*block);
}

void cMapbuffer::ReleaseLights(cMapblock3D& block) {
  for (cLight3D* light : block.TakeRegisteredLights()) pLightManager.RemoveLight(light);
}

void cMapbuffer::DeleteBlock(Blocks::iterator block) {
  ReleaseLights(*block->second);
  blocks_.erase(block);
}

void cMapbuffer::FreeBuffer(int radius) {
  // 64-bit, so that a camera far outside the map cannot overflow the range.
  const int64_t cameraX = pCamera.blockX;
  const int64_t cameraY = pCamera.blockY;
  for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
    const int64_t x = it->second->BlockX();
    const int64_t y = it->second->BlockY();
    // Both ends are kept: radius 2 around camera block 10 keeps 8 to 12.
    if (x < cameraX - radius || x > cameraX + radius || y < cameraY - radius || y > cameraY + radius) {
      DeleteBlock(it);
      // Erasing has invalidated the iterator, so the loop cannot go on; later calls remove further
      // blocks.
      return;
    }
  }
}

void cMapbuffer::ApplyRoof() {
  for (auto& [key, block] : blocks_) {
    if (block->WasDrawn()) continue;
    // Opaque first, so that statics hidden under an earlier, lower roof come back before the
    // current roof hides its own.
    block->SetAlpha(false, -255, 255);
    if (roofZ_ != kNoRoof) block->SetAlpha(false, roofZ_, RoofFadeAlpha());
  }
}

void cMapbuffer::AddLight(cLight3D* light) {
  for (auto& [key, block] : blocks_) {
    if (light->Reaches(block->BlockX(), block->BlockY())) block->AddLight(light);
  }
}

void cMapbuffer::RemoveLight(const cLight3D* light) {
  for (auto& [key, block] : blocks_) {
    // This repeats AddLight's range test, so Reaches must still answer as it did then; a block
    // that no longer passes would keep the pointer.
    if (light->Reaches(block->BlockX(), block->BlockY())) block->RemoveLight(light);
  }
}

void cMapbuffer::InvalidateLight() {
  for (auto& [key, block] : blocks_) block->InvalidateLight();
}

void cMapbuffer::ClearDrawnFlags() {
  for (auto& [key, block] : blocks_) block->ClearDrawn();
}

void cMapbuffer::FinishFader(const cFader* fader) {
  for (auto& [key, block] : blocks_) block->FinishFader(fader);
}
