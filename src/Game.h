#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/Client.h"
#include "renderer/Renderer.h"

// The one game object. It loads the game's data files in a fixed, timed order and frees them
// again, owns the 3D renderer, holds the one pending script timer and runs the per-frame game
// step and drawing of the main loop. It starts in GUI-only mode (login and character screens,
// only the GUI is drawn) and enters world mode when the network client reports the start of
// the game; only Init returns it to GUI-only mode.
class Game {
 public:
  // Timed steps longer than this last one second of game time, so that a stall does not move
  // characters across the map; steps never last 0 so that speeds stay defined.
  static constexpr float kLongestTimeStep = 1.0f;
  static constexpr float kShortestTimeStep = 0.001f;

  Game() = default;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // (Re)starts the world side: DeInit, the data files, empty world lists, the camera at STARTX,
  // STARTY, STARTZ, the renderer, GUI-only mode. When a step throws, DeInit runs and the exception goes on.
  void Init();
  // Frees the world side, the world lists emptied; the game draws nothing until the next Init.
  void DeInit();
  // Reads the game's data files from the folder (a path ending in "/", or empty); each step is
  // timed and logged. A loader that throws ends the loading there.
  void LoadData(const std::string& dataPath);
  void FreeData();

  // The game step, once per frame: the script timer, the time step, the GUI messages, the
  // characters' animation and movement and, in world mode, the particle effects and the
  // eviction of one far map block.
  void Handle();
  // The drawing, once per frame: the GUI alone in GUI-only mode, the world and the GUI in
  // world mode, nothing while there is no renderer.
  void Render();

  // Puts the camera's focus at a world cell and height.
  void SetPosition(int x, int y, int z);
  // Replaces the pending script timer: `function` is called once when `delay` ms have passed.
  void SetTimer(const std::string& function, uint32_t delay);
  // Replaces the network client by a new one, which connects and logs in at once.
  void Connect(cClient::ErrorCallback onError);

  // The server asks for a target: the request id to answer with, and an object (ground 0) or a
  // ground location to be targeted.
  void OnTargetRequest(uint32_t request, int ground);
  uint32_t GetTargetRequest() const { return targetRequest_; }
  // 0 no target is wanted, 1 an object, 2 a ground location.
  int GetTargetMode() const { return targetMode_; }
  void SetTargetMode(int mode) { targetMode_ = mode; }
  // The item being dragged (serial 0: none) and its art.
  void SetDragged(uint32_t serial, uint16_t art) {
    draggedSerial_ = serial;
    draggedArt_ = art;
  }
  uint32_t GetDraggedSerial() const { return draggedSerial_; }
  uint16_t GetDraggedArt() const { return draggedArt_; }
  // The world cell under the mouse at the last position pick.
  int GetPickedX() const { return pickedX_; }
  int GetPickedY() const { return pickedY_; }
  int GetPickedZ() const { return pickedZ_; }

  // Scripts may restart or free the world side from inside a packet handler, a GUI handler or
  // the timer, whose callers still hold its objects. While a Deferral lives, DeInit only retires
  // them (lists emptied, pointers cleared); DeleteRetired, a step of the main loop, deletes them.
  class Deferral {
   public:
    explicit Deferral(Game& game) : game_(game) { ++game_.deferDepth_; }
    ~Deferral() { --game_.deferDepth_; }
    Deferral(const Deferral&) = delete;
    Deferral& operator=(const Deferral&) = delete;

   private:
    Game& game_;
  };
  void DeleteRetired() { retired_.clear(); }
  size_t RetiredCount() const { return retired_.size(); }

  // The network client's start of the game: world mode.
  void OnEnterWorld() { guiOnly_ = false; }
  void OnSetPosition(int x, int y, int z) { SetPosition(x, y, z); }
  // Asks the script for the tooltip of an object under the mouse, at the mouse.
  void RequestTooltip(uint32_t serial, int lineCount);
  // The mouse position at the last mouse event over the world.
  int GetMouseX() const { return mouseX_; }
  int GetMouseY() const { return mouseY_; }
  void SetMousePosition(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
  }

  // The world lists' hooks: passed on to the renderer, when there is one.
  void OnAddDynamic(cDynamicObject* item);
  void OnDeleteDynamic(cDynamicObject* item);
  void OnAddCharacter(cCharacter* character);
  void OnDeleteCharacter(cCharacter* character);

  Renderer* GetRenderer() const { return renderer_.get(); }
  // Puts another renderer in the place of the game's own; tests watch the game through one.
  void SetRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }
  bool IsGuiOnly() const { return guiOnly_; }
  // The length of the last game step in seconds, within kShortestTimeStep..kLongestTimeStep.
  float GetTimeStep() const { return timeStep_; }
  const std::string& GetTimerFunction() const { return timerFunction_; }

  // The script's handlers of the world's mouse events, null until the script host installs
  // them: a status bar dragged out of the view, a stack dragged out of a gump, a tooltip.
  void (*StatusDragCallback)(uint32_t serial, int x, int y) = nullptr;
  void (*DynamicDragCallback)(uint32_t serial, int model, int amount, int x, int y, uint32_t container) = nullptr;
  void (*TooltipCallback)(uint32_t serial, int lines, int x, int y) = nullptr;

 private:
  void RunTimer(uint32_t now);
  // Empties the item and character lists and makes them report to the game.
  void ResetWorldLists();
  // Runs one loading step under the profiling timer of its label, then logs the timer's total.
  void LoadStep(const char* label, const std::function<void()>& step);
  // Takes the object out of use: kept among the retired ones, the pointer cleared.
  template <typename Object>
  void Retire(Object*& object) {
    if (object) retired_.emplace_back(std::shared_ptr<Object>(object));
    object = nullptr;
  }

  std::unique_ptr<Renderer> renderer_;
  bool guiOnly_ = true;
  int mouseX_ = 0;
  int mouseY_ = 0;
  std::string timerFunction_;  // empty: no timer
  uint32_t timerDue_ = 0;
  uint32_t lastStepTick_ = 0;
  float timeStep_ = kShortestTimeStep;
  uint32_t targetRequest_ = 0;
  int targetMode_ = 0;
  uint32_t draggedSerial_ = 0;
  uint16_t draggedArt_ = 0;
  int pickedX_ = 0, pickedY_ = 0, pickedZ_ = 0;
  int deferDepth_ = 0;
  std::vector<std::shared_ptr<void>> retired_;
};

extern Game pGame;

// The game-step length for two ticks in ms, held within the game's bounds.
float GameTimeStep(uint32_t now, uint32_t previous);
