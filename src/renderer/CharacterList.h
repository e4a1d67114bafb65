#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "renderer/Character.h"
#include "renderer/3d/Vector3.h"

// Every character the server announced, by serial. The game installs the callbacks, which
// hear of characters as they are added and deleted.
class cCharacterList {
 public:
  using Callback = void (*)(cCharacter* character);
  using CharacterMap = std::map<uint32_t, std::unique_ptr<cCharacter>>;

  cCharacterList() = default;
  cCharacterList(const cCharacterList&) = delete;
  cCharacterList& operator=(const cCharacterList&) = delete;

  // The character of the serial; a new one is made at (x, y, z) with the body and announced.
  // An existing one is returned unchanged: its callers set what they bring themselves.
  cCharacter* Add(uint32_t serial, float x, float y, float z, uint16_t body);
  cCharacter* Get(uint32_t serial) const;
  // Announces and deletes the character; nothing for an unknown serial.
  void Delete(uint32_t serial);
  // Deletes every character without announcing it.
  void Clear() { characters_.clear(); }
  // Hands every character over without announcing it; the list is left empty.
  CharacterMap Release() { return std::exchange(characters_, {}); }
  // The game step of every character, in serial order.
  void Handle(float dt);
  // The nearest character whose box the ray meets in front of its origin, with its distance
  // along the ray; null when none is hit. The offset moves the characters (z in game units)
  // as they are drawn.
  cCharacter* Pick(const Vector3& origin, const Vector3& direction, float offsetX, float offsetY, float offsetZ,
                   float& distance) const;

  void SetCallbacks(Callback onAdd, Callback onDelete) {
    onAdd_ = onAdd;
    onDelete_ = onDelete;
  }
  const CharacterMap& Characters() const { return characters_; }

 private:
  CharacterMap characters_;
  Callback onAdd_ = nullptr;
  Callback onDelete_ = nullptr;
};

extern cCharacterList pCharacterList;
