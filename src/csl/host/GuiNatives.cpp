#include "csl/host/GuiNatives.h"

#include "csl/host/NativeControls.h"
#include "gui/GUIHandler.h"
#include "gui/GumpCache.h"
#include "gui/TextManager.h"
#include "loaders/GumpLoader.h"
#include "renderer/Texture.h"

using native::Count;
using native::Int;

namespace {

// The container that the optional argument "id" names, or null without one.
GUI::Container* OptionalContainer(ZCsl* csl) {
  return Count(csl) == 1 ? native::As<GUI::Container>(native::ControlArg(csl)) : nullptr;
}

}  // namespace

ZString gui_translate(ZCsl* csl) {
  pGUIHandler.SetTranslation(Int(csl, "x"), Int(csl, "y"));
  return native::Ok();
}

// The id is not checked: controls go to the root while it names no top-level container.
ZString gui_setcontainer(ZCsl* csl) {
  GUI::SetScriptContainer(Count(csl) == 1 ? Int(csl, "id") : 0);
  return native::Ok();
}

// Without an argument every top-level control goes, without its close handler.
ZString gui_clear(ZCsl* csl) {
  if (Count(csl) != 1) {
    pGUIHandler.DeleteControls();
    return native::None();
  }
  GUI::Container* container = native::As<GUI::Container>(native::ControlArg(csl));
  if (!container) return native::None();
  container->Clear();
  return native::Ok();
}

ZString gui_setfocus(ZCsl* csl) {
  const int32_t id = Int(csl, "id");
  if (GUI::Container* container = GUI::FindScriptContainer(id)) container->SetFocus(id);
  // The root's focus is released (the default focus may take it) even when the id names a child.
  pGUIHandler.SetFocus(id);
  return native::Ok();
}

ZString gui_setdefaultfocus(ZCsl* csl) {
  pGUIHandler.SetDefaultFocus(pGUIHandler.GetControl(Int(csl, "id")));
  return native::Ok();
}

ZString gui_rewind(ZCsl* csl) {
  if (GUI::Container* container = OptionalContainer(csl)) {
    container->Rewind();
  } else {
    pGUIHandler.Rewind();
  }
  return native::Ok();
}

ZString gui_findnext(ZCsl* csl) {
  GUI::Container* container = OptionalContainer(csl);
  GUI::Control* next = container ? container->GetNextControl() : pGUIHandler.GetNextControl();
  return native::Signed(next ? next->GetId() : 0);
}

ZString gui_setcontainershape(ZCsl* csl) {
  const int32_t id = Int(csl, "id");
  GUI::Container* container = GUI::FindScriptContainer(id);
  GUI::Control* child = container ? container->GetControl(id) : nullptr;
  if (!child) return native::Failed();
  container->SetShapeChild(id);
  return native::Ok();
}

// A file that does not load still gets its id, with an empty image.
ZString gui_registergump(ZCsl* csl) {
  auto* texture = new Texture();
  LoadTexture(native::Text(csl, "filename"), *texture);
  return native::Signed(pGumpCache.RegisterGump(texture));
}

ZString gui_unregistergump(ZCsl* csl) {
  pGumpCache.UnregisterGump(Int(csl, "id"));
  return native::Ok();
}

// "-1" for yes. Scripts and the GUI run on while the game's data are released, the gump file
// with them: it then has no gump.
ZString gui_gumpexists(ZCsl* csl) {
  return ZString(pGumpLoader.IsOpen() && pGumpLoader.GumpExists(Int(csl, "id")) ? "-1" : "0");
}

// Measured as a label draws the text: in the font's low 8 bits, translated.
ZString gui_gettextwidth(ZCsl* csl) {
  if (!pTextManager) return native::Ok();
  const std::string text = native::Text(csl, "text");
  return native::Signed(GUI::cTextManager::GetTextWidth(text.c_str(), uint8_t(Int(csl, "font")), true));
}

ZString gui_gettextheight(ZCsl* csl) {
  if (!pTextManager) return native::Ok();
  const std::string text = native::Text(csl, "text");
  return native::Signed(GUI::cTextManager::GetTextHeight(text.c_str(), uint8_t(Int(csl, "font")), true));
}
