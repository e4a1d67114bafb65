/*
 * Resolves script ids to controls and places the controls that scripts make, in the current script
 * container or on the root. The bridges are installed before placing, so a placed control already
 * reports its events.
 */
#include "gui/ScriptControls.h"

#include "gui/GUIHandler.h"
#include "gui/ScriptBridge.h"

namespace GUI {

namespace {

constexpr int32_t kMaxTopLevelId = 0xFFFF;

Container* AsContainer(Control* control) {
  return control && control->GetType() == kTypeContainer ? static_cast<Container*>(control) : nullptr;
}

void InstallBridges(Control& control) {
  control.onClose = OnControlClose;
  control.onMouseDown = OnControlMouseDown;
  control.onMouseUp = OnControlMouseUp;
}

}  // namespace

Container* FindScriptContainer(int32_t id) {
  if (id <= kMaxTopLevelId) return nullptr;
  // Id 0x00030005 names container 3, which is then asked for the whole id.
  return AsContainer(pGUIHandler.GetControl(id >> 16));
}

Control* FindScriptControl(int32_t id) {
  if (Container* container = FindScriptContainer(id)) return container->GetControl(id);
  return pGUIHandler.GetControl(id);
}

int32_t GetScriptContainer() { return currentScriptContainer; }

// The id is not checked here; one that names no container sends new controls to the root.
void SetScriptContainer(int32_t id) { currentScriptContainer = id; }

Control* AddScriptControl(Control* control) {
  Container* container = AsContainer(pGUIHandler.GetControl(currentScriptContainer));
  if (!container) return AddScriptControlToRoot(control);
  InstallBridges(*control);
  if (container->AddControl(control)) return control;
  // The container did not take the control, so it is still owned here.
  delete control;
  return nullptr;
}

Control* AddScriptControlToRoot(Control* control) {
  InstallBridges(*control);
  pGUIHandler.AddControl(control);
  return control;
}

}  // namespace GUI
