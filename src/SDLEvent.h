#pragma once

#include <SDL.h>

#include <cstdint>

#include "ClickTracker.h"

// Turns SDL's input events into the program's actions, once per frame: button releases into
// single and double clicks, the wheel into the camera's zoom, mouse motion into drags and camera
// turns, held arrow keys into the player's turns and steps, Escape and the window's close into
// the quit request that ends the main loop.
class SDLEvent {
 public:
  static constexpr int kDragDistance = 10;

  SDLEvent() = default;
  virtual ~SDLEvent() = default;
  SDLEvent(const SDLEvent&) = delete;
  SDLEvent& operator=(const SDLEvent&) = delete;

  // The frame's input: a click whose double-click wait is over, every pending event, then the
  // arrow keys held now.
  void Poll();
  void HandleEvent(const SDL_Event& event, uint32_t now);
  void HandleKey(const SDL_keysym& key);
  void HandleMouseMotion(const SDL_MouseMotionEvent* motion);

  bool GetQuit() const { return quit_; }
  const ClickTracker& Clicks() const { return clicks_; }
  bool IsDragging() const { return dragging_; }
  // Set while the mouse turns the camera (left button with the middle or right one).
  bool IsCameraDragging() const { return cameraDragging_; }

 private:
  void HandleButton(const SDL_MouseButtonEvent& button, uint32_t now);
  // Left and Right turn the player, Up steps forward, Down walks back; in that order, each once
  // per frame while held.
  void WalkWithArrows();
  // In first person, with Up held and the mouse turning, the player turns after the camera.
  void TurnInFirstPerson();
  // The camera's yaw plus the player's facing, in degrees, beyond which the player turns.
  static constexpr float kTurnLeftAbove = 215, kTurnRightBelow = 145;

  static constexpr int kNoBackDirection = -1;

  ClickTracker clicks_;
  int pressX_ = 0;
  int pressY_ = 0;
  bool dragging_ = false;
  bool cameraDragging_ = false;
  bool quit_ = false;
  int backDirection_ = kNoBackDirection;  // where Down walks while it is held
};

extern SDLEvent* pSDLEvent;
