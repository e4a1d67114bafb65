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

  // The world's mouse (GameMouse.cpp): what the GUI root declined of the mouse, turned into
  // requests of the network client. Each needs world mode, a renderer or a client, as it says,
  // and does nothing without them.
  //
  // The world cell under the window pixel into the picked position, which keeps its last cell
  // when nothing is hit; in world mode with a renderer only.
  void PickPosition(int x, int y, int zLimit);
  // The item or the character under the window pixel, at most one of them; both null outside
  // world mode, without a renderer, or over nothing.
  void PickObject(int x, int y, cDynamicObject** item, cCharacter** character);
  // A button pressed or let go over the world (1 left, 2 middle, 3 right): the mouse position
  // and the picked cell are taken; the middle and right buttons walk while held.
  void ButtonDown(int x, int y, int button);
  void ButtonUp(int x, int y, int button);
  // A left click of the event pump: answers a pending target, else uses (double) or looks at
  // (single) what lies under the point. Needs a client.
  void Click(int button, int x, int y, bool isDouble);
  // An object clicked in a GUI view: used or looked at, or the answer to an object target.
  void OnGuiObjectClick(uint32_t serial, bool isDouble);
  // The server asks for a target: the request id to answer with, and an object (ground 0) or a
  // ground location to be targeted.
  void OnTargetRequest(uint32_t request, int ground);
  // A mouse motion over the world: the mouse position, and once MOUSEOVER_TIMER ms have passed
  // since the last pick, the object under it and its tooltip, shown and hidden in turn.
  void Hover(int x, int y);
  // The left button moved far enough from its press: the item there is picked up and dragged,
  // a character's status is dragged out by the script.
  void BeginDragFromWorld(int pressX, int pressY);
  // An item view's item dragged out; the script chooses how many of a stack to take.
  void OnGumpItemDrag(uint32_t serial, uint16_t model);
  // Every mouse motion while an item is dragged: drawn in the world at the picked cell, or at
  // the mouse over a control that takes items.
  void DragMotion(int x, int y);
  // Every button release: a dragged item goes where the mouse is (worn on a paperdoll's
  // character, into a container, on the ground). True when it ends a drag: the release is used.
  bool Drop(int x, int y);
  // The server refused the item's move.
  void OnDragCancel();
  // One step toward the picked cell under the mouse, running near the window's edges; every
  // game step while the walk button is held.
  void WalkTowardCursor();
  // Asks the script for the tooltip of an object under the mouse, at the mouse.
  void RequestTooltip(uint32_t serial, int lineCount);

  uint32_t GetTargetRequest() const { return targetRequest_; }
  // 0 no target is wanted, 1 an object, 2 a ground location.
  int GetTargetMode() const { return targetMode_; }
  void SetTargetMode(int mode) { targetMode_ = mode; }
  // The item being dragged (serial 0: none) and its art, its pick-up sent.
  void SetDragged(uint32_t serial, uint16_t art) {
    draggedSerial_ = serial;
    draggedArt_ = art;
    awaitingPickUp_ = false;
  }
  uint32_t GetDraggedSerial() const { return draggedSerial_; }
  uint16_t GetDraggedArt() const { return draggedArt_; }
  // Whether the dragged item is drawn in the world rather than at the mouse.
  bool IsOverWorld() const { return overWorld_; }
  // The world cell under the mouse at the last position pick.
  int GetPickedX() const { return pickedX_; }
  int GetPickedY() const { return pickedY_; }
  int GetPickedZ() const { return pickedZ_; }
  // The mouse position at the last mouse event over the world.
  int GetMouseX() const { return mouseX_; }
  int GetMouseY() const { return mouseY_; }
  void SetMousePosition(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
  }
  bool IsLeftButtonDown() const { return leftDown_; }
  bool IsWalkButtonDown() const { return walkDown_; }
  // The serial under the mouse at the last hover pick: 0 for nothing (-1 with IS_UOX3).
  uint32_t GetHoveredObject() const { return hoveredObject_; }
  bool IsTooltipShown() const { return tooltipShown_; }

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
  void Button(int x, int y, int button, bool down);
  // Shows the dragged item in the world or at the mouse; nothing when it is shown so already.
  void ShowDragInWorld(bool inWorld);
  // Ends the drag on the game's side, the GUI's and the renderer's.
  void EndDrag();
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
  bool leftDown_ = false;
  bool walkDown_ = false;
  bool tooltipShown_ = false;
  // SDL's clock starts at 0 with the program, as this object does.
  uint32_t lastHoverTick_ = 0;
  uint32_t hoveredObject_ = 0;
  uint32_t draggedSerial_ = 0;
  uint16_t draggedArt_ = 0;
  // A stack dragged out of a view, whose amount the script chooses before it picks it up.
  bool awaitingPickUp_ = false;
  bool overWorld_ = false;
  int pickedX_ = 0, pickedY_ = 0, pickedZ_ = 0;
  int deferDepth_ = 0;
  std::vector<std::shared_ptr<void>> retired_;
};

extern Game pGame;

// The game-step length for two ticks in ms, held within the game's bounds.
float GameTimeStep(uint32_t now, uint32_t previous);
