/*
 * Routes GetTicks through one replaceable function pointer, which is never left null.
 */
#include "Clock.h"

#include <SDL.h>

namespace {

uint32_t SdlTicks() { return SDL_GetTicks(); }

TickSource currentSource = SdlTicks;

}  // namespace

uint32_t GetTicks() { return currentSource(); }

void SetTickSource(TickSource source) { currentSource = source ? source : SdlTicks; }
