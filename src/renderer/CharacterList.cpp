#include "renderer/CharacterList.h"

#include "renderer/3d/RayTests.h"

namespace {

// The unit cube's twelve triangles, two per face, by corner: bit 0 x, bit 1 y, bit 2 z.
constexpr int kBoxTriangles[12][3] = {
    {0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5},  // bottom, top
    {0, 4, 5}, {0, 5, 1}, {2, 3, 7}, {2, 7, 6},  // south, north
    {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3},  // west, east
};

// The nearest hit of the ray in front of its origin on the character's box: a third of a cell
// wide in the middle of its cell and 15 z units high.
bool HitBox(const cCharacter& character, const Vector3& origin, const Vector3& direction, const Vector3& offset,
            float& nearest) {
  Vector3 corners[8];
  for (int corner = 0; corner < 8; ++corner) {
    corners[corner] = {float((corner & 1) + 1) * 0.33f + character.x + offset.x,
                       float(((corner >> 1) & 1) + 1) * 0.33f + character.y + offset.y,
                       (float((corner >> 2) & 1) * 15 + character.z + offset.z) * 0.1f};
  }
  bool hit = false;
  for (const auto& triangle : kBoxTriangles) {
    float t = 0;
    if (!RayTriangleIntersect(corners[triangle[0]], corners[triangle[1]], corners[triangle[2]], direction, origin,
                              t)) {
      continue;
    }
    if (t >= 0 && (!hit || t < nearest)) nearest = t, hit = true;
  }
  return hit;
}

}  // namespace

cCharacter* cCharacterList::Add(uint32_t serial, float x, float y, float z, uint16_t body) {
  if (cCharacter* existing = Get(serial)) return existing;
  cCharacter* character = characters_.emplace(serial, std::make_unique<cCharacter>(serial)).first->second.get();
  character->x = character->destX = x;
  character->y = character->destY = y;
  character->z = character->destZ = z;
  character->SetBody(body);
  if (onAdd_) onAdd_(character);
  return character;
}

cCharacter* cCharacterList::Get(uint32_t serial) const {
  auto found = characters_.find(serial);
  return found == characters_.end() ? nullptr : found->second.get();
}

void cCharacterList::Delete(uint32_t serial) {
  auto found = characters_.find(serial);
  if (found == characters_.end()) return;
  // Out of the list before anyone hears of it, so that the callback cannot delete it twice.
  std::unique_ptr<cCharacter> character = std::move(found->second);
  characters_.erase(found);
  if (onDelete_) onDelete_(character.get());
}

void cCharacterList::Handle(float dt) {
  for (auto& entry : characters_) entry.second->Handle(dt);
}

cCharacter* cCharacterList::Pick(const Vector3& origin, const Vector3& direction, float offsetX, float offsetY,
                                 float offsetZ, float& distance) const {
  cCharacter* picked = nullptr;
  float best = 100000000.0f;
  for (const auto& entry : characters_) {
    float nearest = 0;
    if (HitBox(*entry.second, origin, direction, {offsetX, offsetY, offsetZ}, nearest) && nearest < best) {
      best = nearest;
      picked = entry.second.get();
    }
  }
  if (picked) distance = best;
  return picked;
}
