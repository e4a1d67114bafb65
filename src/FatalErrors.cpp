/*
 * Turns an escaping exception into a log line and exit status 1; without one, the program's own
 * status passes through unchanged.
 */
#include "FatalErrors.h"

#include <SDL.h>
#include <SDL_net.h>

#include <string>

#include "Exceptions.h"
#include "Logger.h"

namespace {

constexpr int kFatalStatus = 1;

int ShutDownAfter(const std::string& text) {
  pLog.WriteString(text);
  // SDL_net is built on SDL, so it is shut down first.
  SDLNet_Quit();
  SDL_Quit();
  return kFatalStatus;
}

}  // namespace

int RunGuarded(const std::function<int()>& program) {
  try {
    return program();
  } catch (const cException& e) {
    return ShutDownAfter(e.GetDebugText());
  } catch (const std::string& text) {
    return ShutDownAfter(text);
  } catch (...) {
    pLog.Write("Unhandled exception");
    return kFatalStatus;
  }
}
