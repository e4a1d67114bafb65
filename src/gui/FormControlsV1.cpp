// The controls of the first form version: every handler name is an attribute of the control's
// `event` element.
#include "gui/FormControls.h"
#include "gui/ScriptBridge.h"
#include "xml.h"

namespace GUI {

namespace {

Control* MakeControl(XML::Node& control, const std::string& kind, const FormBox& box, const XML::Node* event) {
  if (kind == "picture" || kind == "border" || kind == "paperdoll") {
    const XML::Node* gump = control.FindNode("gump");
    return MakeFormPicture(kind, gump ? gump->AsInteger() : 0, box);
  }
  // The form's size and flags are not the button's: it takes its gump's size.
  if (kind == "button") return MakeFormButton(control, box, 0, 0, FormText(event, "onclick"));
  if (kind == "label") return MakeFormLabel(control, box);
  if (kind == "edit") {
    InputField* field = MakeFormEdit(control, box);
    field->SetHandler(Control::kOnKeyPressed, FormText(event, "onkeypressed"));
    return field;
  }
  // Check boxes and radio buttons of this version make no control.
  return nullptr;
}

}  // namespace

void ReadFormControlV1(XML::Node& control, int32_t originX, int32_t originY) {
  std::string kind;
  if (!control.LookupAttribute("class", kind)) return;
  const XML::Node* event = control.FindNode("event");
  Control* made = MakeControl(control, kind, FormBox(control, originX, originY), event);
  if (!made) return;
  made->SetHandler(Control::kOnClose, FormText(event, "onclose"));
  made->SetHandler(Control::kOnMouseDown, FormText(event, "onmousedown"));
  made->SetHandler(Control::kOnMouseUp, FormText(event, "onmouseup"));
  PlaceFormControl(made, control);
}

}  // namespace GUI
