/*
 * Serves gump textures from one map in which gumps of the file and registered images share the id
 * space. Both getters run the same lookup and differ only in the load they pass, which runs on a
 * miss for an id below kFirstRegisteredId while the loader is open. The map keeps ownership of
 * what it returns.
 */
#include "gui/GumpCache.h"

#include "loaders/GumpLoader.h"

namespace GUI {

template <typename Load>
Texture* GumpCache::Get(int32_t id, Load load) {
  auto it = textures_.find(id);
  // An entry that holds no texture counts as a miss, so a registered id with a null image gives
  // null below.
  if (it != textures_.end() && it->second) return it->second.Get();
  // Between releasing and loading the data nothing is drawn, and nothing may be remembered.
  if (id >= kFirstRegisteredId || !pGumpLoader.IsOpen()) return nullptr;
  Texture* texture = load();
  if (!texture) texture = new Texture();
  textures_[id] = TextureRef::Adopt(texture);
  return texture;
}

Texture* GumpCache::GetGumpTexture(int32_t id) {
  return Get(id, [id] { return pGumpLoader.LoadGump(id); });
}

Texture* GumpCache::GetSizedGumpTexture(int32_t id, int32_t width, int32_t height) {
  return Get(id, [id, width, height] { return pGumpLoader.LoadGumpTiled(id, width, height); });
}

int32_t GumpCache::RegisterGump(Texture* texture) {
  textures_[++lastRegisteredId_] = TextureRef::Adopt(texture);
  return lastRegisteredId_;
}

void GumpCache::UnregisterGump(int32_t id) {
  if (id >= kFirstRegisteredId) textures_.erase(id);
}

void GumpCache::ClearGumpCache() { textures_.clear(); }

bool IsImageHit(const Texture* texture, int32_t x, int32_t y) {
  if (!texture) return true;
  if (const HitMask* mask = texture->GetHitMask()) return mask->IsHit(x, y);
  return x >= 0 && y >= 0 && x < texture->GetImageWidth() && y < texture->GetImageHeight();
}

}  // namespace GUI
