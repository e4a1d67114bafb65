#include "FrameLoop.h"

#include "Game.h"
#include "SDLEvent.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"

namespace {

// Whether a script asked to quit since the last pass; the request is used up by asking.
bool TakeQuitRequest() {
  const bool requested = pGUIHandler.GetQuitRequest() != 0;
  pGUIHandler.SetQuitRequest(0);
  return requested;
}

}  // namespace

// No frame limiter: each pass runs as fast as drawing allows.
void RunFrameLoop() {
  while (!pSDLEvent->GetQuit() && !TakeQuitRequest()) {
    pSDLEvent->Poll();
    pGame.Handle();
    pGame.Render();
    if (pClient) pClient->Poll();
    DeleteRetiredClients();
    pGame.DeleteRetired();
  }
}
