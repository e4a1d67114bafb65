#include "SDLScreen.h"
#include "csl/host/GuiNatives.h"
#include "csl/host/NativeArgs.h"

using native::Int;

// Text in that font id is rendered with TrueType from now on.
ZString font_register(ZCsl* csl) {
  if (pSDLScreen) {
    const uint16_t hue = native::Count(csl) == 4 ? uint16_t(Int(csl, "defaulthue")) : 0;
    pSDLScreen->RegisterFont(Int(csl, "id"), native::Text(csl, "filename"), Int(csl, "size"), hue);
  }
  return native::Ok();
}

ZString font_unregister(ZCsl* csl) {
  if (pSDLScreen) pSDLScreen->UnregisterFont(Int(csl, "id"));
  return native::Ok();
}
