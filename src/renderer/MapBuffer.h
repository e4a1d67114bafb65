#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "renderer/3d/MapBlock.h"

class cLight3D;
class cMapblock3D;
struct cFader;

// The map blocks kept around the camera, by block coordinates. Blocks are made on first use
// by GetBlock and dropped one at a time once they are far from the camera.
class cMapbuffer {
 public:
  static constexpr int kNoRoof = cMapblock::kNoRoof;

  // Deletes the blocks as Clear does.
  virtual ~cMapbuffer();

  // The block (x, y), made and generated when needed; null for negative coordinates.
  virtual cMapblock3D* GetBlock(int x, int y) = 0;

  // The block if it is cached, without making it.
  cMapblock3D* FindBlock(int x, int y) const;
  // Stores a block under its coordinates; null (and the block deleted) when one is cached there.
  cMapblock3D* InsertBlock(std::unique_ptr<cMapblock3D> block);
  // Deletes every block. The lights that their statics registered leave the light manager
  // first, which takes them from the items too.
  void Clear();
  // Deletes at most one block lying more than radius blocks from the camera's block, with the
  // lights its statics registered.
  void FreeBuffer(int radius);

  // The z at and above which statics are hidden as roofs (kNoRoof: none).
  int GetRoofZ() const { return roofZ_; }
  void SetRoofZ(int z) { roofZ_ = z; }
  // Gives the statics of every block not drawn since the camera last moved the alpha the
  // roof asks for; drawn blocks follow their faders instead.
  void ApplyRoof();
  // The lights that the blocks' statics registered leave the light manager (and so every block
  // and item); the blocks stay, without them.
  void ReleaseLights();
  // Hands the light to, or takes it from, every cached block of its block range.
  void AddLight(cLight3D* light);
  void RemoveLight(const cLight3D* light);
  // The sun moved: every block relights before it is drawn again.
  void InvalidateLight();
  // The camera moved: no block counts as drawn any more.
  void ClearDrawnFlags();
  // A roof fade has ended: the statics of every block take their faders' alpha and let go of
  // this one.
  void FinishFader(const cFader* fader);

  size_t BlockCount() const { return blocks_.size(); }

 private:
  using Key = uint64_t;
  using Blocks = std::map<Key, std::unique_ptr<cMapblock3D>>;
  // x major, y minor, so that walking the map walks the columns of blocks.
  static Key BlockKey(int x, int y) { return (Key(uint32_t(x)) << 32) | uint32_t(y); }

  static void ReleaseLights(cMapblock3D& block);
  // Removes the block's registered lights from the light manager while every block is still
  // there to let go of them, then deletes the block.
  void DeleteBlock(Blocks::iterator block);

  Blocks blocks_;
  int roofZ_ = kNoRoof;
};

// The current map buffer, made by the game when it loads its data; null in between.
extern cMapbuffer* pMapbuffer;

// The current map buffer; throws "Invalid Map buffer access" when there is none.
cMapbuffer* GetMapbuffer();

// ROOF_FADE_ALPHA as the alpha of hidden roofs: the setting has no bounds, so it is held within
// 0..255 wherever statics take it.
uint8_t RoofFadeAlpha();
