#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct cFader;
class cLight3D;
class cMotiveBasedLight_Entity;
class cStaticModel;

// An item the server announced: lying in the world, held in a container or worn.
struct cDynamicObject {
  enum Kind : int32_t { kInWorld = 0, kInContainer = 1, kWorn = 2 };

  cDynamicObject();
  ~cDynamicObject();

  uint32_t tooltipRevision = 0;
  std::vector<std::string> tooltipLines;
  uint32_t effectId = 0;  // the running particle effect of the item's model, 0: none
  uint32_t serial = 0;
  int32_t x = 0, y = 0, z = 0;  // world cell and height, or the place inside the container
  uint32_t tileId = 0;
  uint32_t amount = 0;
  uint32_t stackOffset = 0;
  uint8_t direction = 0;
  uint16_t hue = 0;
  uint8_t flags = 0;
  int32_t kind = kInWorld;
  uint8_t alpha = 255;
  uint32_t parent = 0;  // the container's serial; 0 in the world
  cFader* fader = nullptr;  // the roof fade that drives the alpha, owned by the renderer
  // The per-vertex colours of the item's model, for an item in the world that has one.
  std::unique_ptr<cMotiveBasedLight_Entity> lightSet;
  cLight3D* pointLight = nullptr;  // the model's light, owned by the light manager
  // The sun term of the item's lighting is to be computed again before it is next drawn.
  bool relight = true;

  bool InWorld() const { return kind == kInWorld; }
  // A copy of a tooltip line; an index outside the lines is a range error.
  std::string GetTooltipLine(size_t index) const { return tooltipLines.at(index); }
};

// Every item the server announced, by serial. Only items in the world are announced to the
// callbacks, stand in the world and make roofs.
class cDynamicObjectList {
 public:
  using Callback = void (*)(cDynamicObject* item);
  using Items = std::map<uint32_t, std::unique_ptr<cDynamicObject>>;
  static constexpr int kNoRoof = 1000;

  cDynamicObjectList();
  // Frees the records without a word to the light manager: at the end of the process it is
  // gone before the list (Game::DeInit has emptied the list by then, unless an error ended
  // the program).
  ~cDynamicObjectList();
  cDynamicObjectList(const cDynamicObjectList&) = delete;
  cDynamicObjectList& operator=(const cDynamicObjectList&) = delete;

  // A fresh record for the serial, in place of the one it had (announced as deleted when it lay
  // in the world).
  cDynamicObject* Add(uint32_t serial);
  // The record of an item lying in the world. One that stays at its cell and height is kept
  // without a word; one that moved is deleted and made again. An item whose tile has a static
  // model is lit by the lights around it, brings the model's light and runs its particle effect.
  cDynamicObject* AddWorldItem(uint32_t serial, uint16_t tileId, uint16_t hue, int x, int y, int z, uint32_t amount,
                               uint32_t stackOffset, uint8_t direction, uint8_t flags);
  cDynamicObject* Get(uint32_t serial) const;
  // Announces (items in the world) and deletes the record; nothing for an unknown serial.
  void Delete(uint32_t serial);
  // Releases and deletes every record without announcing it. A release that fails is logged and
  // the next record released all the same.
  void Clear();
  // Hands every record over without announcing it, released (its light and its particle effect
  // gone); the list is left empty.
  Items Release();

  // The lowest height above z at the cell that an item in the world or a part of a multi
  // offers, or kNoRoof.
  int GetRoofZ(int x, int y, int z) const;
  // Attaches the fader to the items of the given alpha below z (with `below`) or at or above
  // it (without); returns how many took it.
  int SetFader(uint8_t alpha, cFader* fader, bool below, int z);
  // Every item that follows a fader takes its alpha; those following this one let go.
  void FinishFader(const cFader* fader);
  // The sun moved: every item relights before it is drawn again.
  void InvalidateLight();
  // Hands a point light to, or takes it from, every item's light set; an item whose own light
  // it is lets go of it.
  void AddLight(cLight3D* light);
  void RemoveLight(const cLight3D* light);

  void SetCallbacks(Callback onAdd, Callback onDelete) {
    onAdd_ = onAdd;
    onDelete_ = onDelete;
  }
  const Items& GetItems() const { return items_; }

 private:
  // Takes the record out of the list, announces it when it lay in the world and releases it.
  void Remove(Items::iterator found);

  Items items_;
  Callback onAdd_ = nullptr;
  Callback onDelete_ = nullptr;
};

extern cDynamicObjectList pDynamicObjectList;
