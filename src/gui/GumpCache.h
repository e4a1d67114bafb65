#pragma once

#include <cstdint>
#include <map>

#include "renderer/TextureRef.h"

namespace GUI {

// The gump images of the GUI, one texture per gump id, loaded on first use and kept until the
// cache is cleared; widgets ask for them on every draw instead of keeping copies. Ids below
// 0x10000 are gumps of the game's gump file; ids above are images that scripts registered.
class GumpCache {
 public:
  static constexpr int32_t kFirstRegisteredId = 0x10000;

  GumpCache() = default;
  GumpCache(const GumpCache&) = delete;
  GumpCache& operator=(const GumpCache&) = delete;

  // A gump that does not load is remembered as an empty texture, which draws and hits nothing,
  // so it is asked for only once. A registered id that is gone gives null.
  Texture* GetGumpTexture(int32_t id);
  // The same with the gump repeated to fill width x height. It shares the id's entry with the
  // plain image: whichever is asked for first is what both give from then on.
  Texture* GetSizedGumpTexture(int32_t id, int32_t width, int32_t height);
  // Takes ownership and returns the new id, one above the last (the first is 0x10001).
  int32_t RegisterGump(Texture* texture);
  // Ids of the gump file are ignored.
  void UnregisterGump(int32_t id);
  // Lets every texture go, registered ones too; registered ids keep counting on.
  void ClearGumpCache();

 private:
  template <typename Load>
  Texture* Get(int32_t id, Load load);
  std::map<int32_t, TextureRef> textures_;
  int32_t lastRegisteredId_ = kFirstRegisteredId;
};

// The pixel-exact hit test of a gump image at x, y local to it: with a hit mask its opaque
// pixels, without one the whole image, and everywhere without a texture.
bool IsImageHit(const Texture* texture, int32_t x, int32_t y);

}  // namespace GUI

extern GUI::GumpCache pGumpCache;
