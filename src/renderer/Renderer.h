#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/Fader.h"

class cCharacter;
struct cDynamicObject;

// What the game asks of a renderer: draw one frame of the world and tell what lies under the
// mouse. The game owns one, made again by every Game::Init.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual int Init() = 0;
  virtual int DeInit() = 0;
  // One frame of the world with the GUI over it, ending with the buffer swap.
  virtual int RenderScene() = 0;
  // The item or the character under the window pixel (y grows downward): at most one of them,
  // the character when it is nearer than every item. Either out may be null; both are cleared.
  virtual void PickObject(int mouseX, int mouseY, cDynamicObject** item, cCharacter** character) = 0;
  // The world cell under the window pixel (y grows downward) when the ray meets terrain or a
  // static at or below zLimit; true then. The position is left alone otherwise.
  virtual bool PickPosition(int mouseX, int mouseY, int zLimit, int& x, int& y, int& z) = 0;
  // The game forwards what its world lists add and delete.
  virtual void OnAddDynamic(cDynamicObject* item) {}
  virtual void OnDeleteDynamic(cDynamicObject* item) {}
  virtual void OnAddCharacter(cCharacter* character) {}
  virtual void OnDeleteCharacter(cCharacter* character) {}
  // The server moved the player to another map.
  virtual void SetMap(int mapId) {}
  // Blocks from -distance to distance - 1 around the camera's block are drawn.
  virtual int GetViewDistance() const = 0;
  // The item being dragged over the world, drawn at a cell while its art is not 0.
  virtual void SetPreview(uint16_t artId, int x, int y, int z) {}

  // The scripts' light level, 1 (full light) to 0; set by the script native, read by no frame yet.
  float GetLightLevel() const { return lightLevel_; }
  void SetLightLevel(float level) { lightLevel_ = level; }

 protected:
  // The roof fades that are running.
  std::vector<std::unique_ptr<cFader>> faders_;
  float lightLevel_ = 1.0f;
};
