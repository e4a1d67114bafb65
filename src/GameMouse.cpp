// The game object's mouse in the 3D world: picking, clicks and double clicks, target answers,
// hover tooltips, dragging items out of the world or the GUI and dropping them, and walking
// toward the mouse. The GUI root has declined every event that reaches these.

#include <algorithm>
#include <cmath>
#include <optional>

#include "Config.h"
#include "Game.h"
#include "KeyboardState.h"
#include "SDLEvent.h"
#include "Ticks.h"
#include "gui/GUIHandler.h"
#include "loaders/ArtLoader.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/Character.h"
#include "renderer/DynamicObjects.h"
#include "renderer/Texture.h"

namespace {

constexpr int kPickHeight = 1000;
constexpr int kLeftButton = 1, kMiddleButton = 2, kRightButton = 3;
constexpr uint32_t kOnTheGround = 0xFFFFFFFF;
// Walking picks the ground no higher than this above the player; nearer the window's edges than
// this share of its size the player runs.
constexpr int kWalkPickHeight = 20;
constexpr float kRunBand = 0.2f;

// The direction 0 (north) to 7 (north-west) of a way across the cells, y growing southward.
int DirectionOf(int dx, int dy) {
  float angle = 0;
  if (dx != 0) {
    angle = std::atan(float(dy) / float(dx)) * 57.295826f;
    if (dx < 0) angle += 180;
    if (angle < 0) angle += 360;
  } else {
    angle = dy > 0 ? 90 : 270;
  }
  const int direction = int((angle + 22.5f + 90) / 45);
  return direction > 7 ? direction - 8 : direction;
}

// What the mouse does may run scripts, through a request that fails or a callback, and a script
// may disconnect: the client stays whole until the action is over.
class ClientInUse {
 public:
  ClientInUse() : client_(pClient) {
    if (client_) use_.emplace(*client_);
  }
  cClient* operator->() const { return client_; }
  explicit operator bool() const { return client_ != nullptr; }

 private:
  cClient* client_;
  std::optional<cClient::Use> use_;
};

// Where a drop lands in a GUI view: the root finds controls in their own coordinates, which the
// whole GUI's translation shifts on the screen.
struct DropTarget {
  bool found = false;
  int32_t container = 0, x = 0, y = 0, character = 0;
};

DropTarget DropTargetAt(int x, int y) {
  DropTarget target;
  target.found = pGUIHandler.GetDropTarget(x - pGUIHandler.GetTranslateX(), y - pGUIHandler.GetTranslateY(),
                                           &target.container, &target.x, &target.y, &target.character);
  return target;
}

Texture* DragImage(uint16_t art) {
  // Between releasing and loading the data there is no image to show.
  if (art == 0 || !pArtLoader.IsOpen()) return nullptr;
  return pArtLoader.LoadArt(art + cArtLoader::kFirstStatic, true, false);
}

}  // namespace

void Game::PickPosition(int x, int y, int zLimit) {
  if (guiOnly_ || !renderer_) return;
  renderer_->PickPosition(x, y, zLimit, pickedX_, pickedY_, pickedZ_);
}

void Game::PickObject(int x, int y, cDynamicObject** item, cCharacter** character) {
  *item = nullptr;
  *character = nullptr;
  if (guiOnly_ || !renderer_) return;
  renderer_->PickObject(x, y, item, character);
}

void Game::ButtonDown(int x, int y, int button) { Button(x, y, button, true); }

void Game::ButtonUp(int x, int y, int button) { Button(x, y, button, false); }

void Game::Button(int x, int y, int button, bool down) {
  if (guiOnly_) return;
  SetMousePosition(x, y);
  PickPosition(x, y, kPickHeight);
  if (button == kLeftButton) leftDown_ = down;
  if (button == kMiddleButton || button == kRightButton) walkDown_ = down;
}

void Game::Click(int button, int x, int y, bool isDouble) {
  ClientInUse client;
  if (button != kLeftButton || !client) return;
  if (targetMode_ == 2) {
    PickPosition(x, y, kPickHeight);
    targetMode_ = 0;
    client->TargetLocation(targetRequest_, uint16_t(pickedX_), uint16_t(pickedY_), uint8_t(pickedZ_));
    return;
  }
  cDynamicObject* item = nullptr;
  cCharacter* character = nullptr;
  PickObject(x, y, &item, &character);
  if (targetMode_ == 1) {
    // Nothing under the mouse leaves the server's request unanswered.
    targetMode_ = 0;
    if (item) client->TargetObject(targetRequest_, item->serial);
    if (character) client->TargetObject(targetRequest_, character->serial);
    return;
  }
  if (!item && !character) return;
  const uint32_t serial = item ? item->serial : character->serial;
  if (isDouble) {
    if (character && client->warMode) {
      client->Attack(serial);
    } else {
      client->DoubleClick(serial);
    }
    return;
  }
  client->SingleClick(serial);
  if (POPUP_MENU == 1) client->RequestPopup(serial, x, y);
}

void Game::OnGuiObjectClick(uint32_t serial, bool isDouble) {
  ClientInUse client;
  if (!client) return;
  if (targetMode_ == 0) {
    if (isDouble) {
      client->DoubleClick(serial);
    } else {
      client->SingleClick(serial);
    }
  } else if (targetMode_ == 1) {
    targetMode_ = 0;
    client->TargetObject(targetRequest_, serial);
  }
}

void Game::OnTargetRequest(uint32_t request, int ground) {
  targetRequest_ = request;
  targetMode_ = ground ? 2 : 1;
}

void Game::Hover(int x, int y) {
  SetMousePosition(x, y);
  const uint32_t now = GetTicks();
  if (MOUSEOVER_TIMER <= 0 || now - lastHoverTick_ <= uint32_t(MOUSEOVER_TIMER)) return;
  lastHoverTick_ = now;
  PickPosition(x, y, kPickHeight);
  cDynamicObject* item = nullptr;
  cCharacter* character = nullptr;
  PickObject(x, y, &item, &character);
  hoveredObject_ = character ? character->serial : item ? item->serial : IS_UOX3 ? 0xFFFFFFFF : 0;
  if (!AOSTOOLTIPS || !TooltipCallback) return;
  // Each pass of the timer shows the tooltip of what is under the mouse or hides the one shown.
  if (tooltipShown_) {
    tooltipShown_ = false;
    TooltipCallback(0, 0, 0, 0);
  } else if (character) {
    tooltipShown_ = true;
    TooltipCallback(character->serial, int(character->tooltipLines.size()), mouseX_, mouseY_);
  } else if (item) {
    tooltipShown_ = true;
    TooltipCallback(item->serial, int(item->tooltipLines.size()), mouseX_, mouseY_);
  }
}

void Game::RequestTooltip(uint32_t serial, int lineCount) {
  if (TooltipCallback) TooltipCallback(serial, lineCount, mouseX_, mouseY_);
}

void Game::BeginDragFromWorld(int pressX, int pressY) {
  ClientInUse client;
  if (guiOnly_ || !client || draggedSerial_ != 0) return;
  cDynamicObject* item = nullptr;
  cCharacter* character = nullptr;
  PickObject(pressX, pressY, &item, &character);
  if (item) {
    SetDragged(item->serial, uint16_t(item->tileId));
    ShowDragInWorld(true);
    if (renderer_) renderer_->SetPreview(draggedArt_, pickedX_, pickedY_, pickedZ_);
    client->PickUp(draggedSerial_, 1);
  } else if (character && StatusDragCallback) {
    StatusDragCallback(character->serial, mouseX_, mouseY_);
  }
  pGUIHandler.SetDragging(true);
}

void Game::OnGumpItemDrag(uint32_t serial, uint16_t model) {
  ClientInUse client;
  if (guiOnly_ || !client || draggedSerial_ != 0) return;
  SetDragged(serial, model);
  ShowDragInWorld(false);
  const cDynamicObject* item = pDynamicObjectList.Get(serial);
  if (item && item->amount > 1 && DynamicDragCallback) {
    // The script asks how many to take and picks them up itself.
    awaitingPickUp_ = true;
    DynamicDragCallback(serial, model, item->amount, item->x, item->y, item->parent);
    return;
  }
  if (renderer_) renderer_->SetPreview(draggedArt_, pickedX_, pickedY_, pickedZ_);
  client->PickUp(serial, 1);
  pGUIHandler.SetDragging(true);
}

void Game::DragMotion(int x, int y) {
  if (draggedSerial_ == 0) {
    ShowDragInWorld(true);
    return;
  }
  PickPosition(x, y, kPickHeight);
  const DropTarget target = DropTargetAt(x, y);
  ShowDragInWorld(!(target.found && target.container != 0));
}

void Game::ShowDragInWorld(bool inWorld) {
  if (overWorld_ == inWorld) return;
  // In the world the renderer draws the item at the picked cell; at the mouse the GUI root does.
  pGUIHandler.SetTexture(GUIHandler::kDragImage, inWorld ? nullptr : DragImage(draggedArt_));
  overWorld_ = inWorld;
}

bool Game::Drop(int x, int y) {
  if (draggedSerial_ == 0) return false;
  ClientInUse client;
  // A stack that the script has not picked up yet is nowhere the server could move it from.
  if (client && !awaitingPickUp_) {
    const DropTarget target = DropTargetAt(x, y);
    if (!target.found) {
      client->Drop(draggedSerial_, uint16_t(pickedX_), uint16_t(pickedY_), uint8_t(pickedZ_), kOnTheGround);
    } else if (target.character != 0) {
      client->Wear(draggedSerial_, uint32_t(target.character), draggedArt_);
    } else if (target.container != 0) {
      // The item lands where its image was drawn, whose bottom-right corner is at the mouse;
      // a container has no points left of or above its corner.
      const Texture* image = pGUIHandler.GetTexture(GUIHandler::kDragImage);
      const int32_t dropX = image ? target.x - image->GetImageWidth() : target.x;
      const int32_t dropY = image ? target.y - image->GetImageHeight() : target.y;
      client->Drop(draggedSerial_, uint16_t(std::max(dropX, 0)), uint16_t(std::max(dropY, 0)), 0,
                   uint32_t(target.container));
    }
  }
  EndDrag();
  draggedArt_ = 0;
  return true;
}

void Game::OnDragCancel() { EndDrag(); }

void Game::EndDrag() {
  draggedSerial_ = 0;
  awaitingPickUp_ = false;
  pGUIHandler.SetTexture(GUIHandler::kDragImage, nullptr);
  if (renderer_) renderer_->SetPreview(0, 0, 0, 0);
  pGUIHandler.SetDragging(false);
}

void Game::WalkTowardCursor() {
  ClientInUse client;
  if (!client || (pKeyboardState.modifiers() & (KMOD_SHIFT | KMOD_ALT))) return;
  const bool run = mouseX_ < kRunBand * WIDTH || mouseX_ > (1 - kRunBand) * WIDTH || mouseY_ < kRunBand * HEIGHT ||
                   mouseY_ > (1 - kRunBand) * HEIGHT;
  PickPosition(mouseX_, mouseY_, client->GetPlayerZ() + kWalkPickHeight);
  const int dx = pickedX_ - client->GetPlayerX();
  const int dy = pickedY_ - client->GetPlayerY();
  // Held on the player's own cell, the mouse names no way to go.
  if (dx == 0 && dy == 0) return;
  if (PERSPECTIVE || (pSDLEvent && pSDLEvent->IsCameraDragging())) return;
  client->WalkDirection(uint8_t(DirectionOf(dx, dy) | (run ? cCharacter::kRunning : 0)));
}
