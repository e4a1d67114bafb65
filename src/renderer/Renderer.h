#pragma once

// What the game asks of a renderer: draw one frame of the world and tell what lies under the
// mouse. The game owns one, made again by every Game::Init.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual int Init() = 0;
  virtual int DeInit() = 0;
  // One frame of the world with the GUI over it, ending with the buffer swap.
  virtual int RenderScene() = 0;
  // The server moved the player to another map.
  virtual void SetMap(int mapId) {}
};
