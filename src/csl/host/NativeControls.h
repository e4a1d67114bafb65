#pragma once

#include "csl/host/NativeArgs.h"
#include "gui/Border.h"
#include "gui/Button.h"
#include "gui/Container.h"
#include "gui/ImageArt.h"
#include "gui/InputField.h"
#include "gui/Label.h"
#include "gui/Paperdoll.h"
#include "gui/ScriptControls.h"
#include "gui/Scrollbar.h"
#include "gui/Textbox.h"

// The two answers of natives that act on the control named by their argument "id": a setter
// answers "-1" when no control has the id, a getter "0" (the control_* family) or an empty text
// (the widget families). A widget native leaves a control of another type alone: its setter
// still answers "0", its getter an empty text.
namespace native {

inline GUI::Control* ControlArg(ZCsl* csl) { return GUI::FindScriptControl(Int(csl, "id")); }

// Each widget class stands alone for its type code, so the cast tests the code the scripts see.
template <typename Widget>
Widget* As(GUI::Control* control) {
  return dynamic_cast<Widget*>(control);
}

template <typename Change>
ZString SetControl(ZCsl* csl, Change change) {
  GUI::Control* control = ControlArg(csl);
  if (!control) return Failed();
  change(*control);
  return Ok();
}

template <typename Read>
ZString GetControl(ZCsl* csl, Read read) {
  GUI::Control* control = ControlArg(csl);
  return control ? read(*control) : Ok();
}

template <typename Widget, typename Change>
ZString SetWidget(ZCsl* csl, Change change) {
  GUI::Control* control = ControlArg(csl);
  if (!control) return Failed();
  if (Widget* widget = As<Widget>(control)) change(*widget);
  return Ok();
}

template <typename Widget, typename Read>
ZString GetWidget(ZCsl* csl, Read read) {
  Widget* widget = As<Widget>(ControlArg(csl));
  return widget ? read(*widget) : None();
}

}  // namespace native
