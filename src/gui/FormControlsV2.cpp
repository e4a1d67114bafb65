// The controls of the second form version: a control's one script function is the text of its
// first `event` element, and buttons may be check boxes and radio buttons in groups.
#include "gui/Button.h"
#include "gui/FormControls.h"
#include "gui/ScriptBridge.h"
#include "xml.h"

namespace GUI {

Button* FormControlsV2::MakeButton(XML::Node& control, const FormBox& box, const std::string& function) {
  Button* button = MakeFormButton(control, box, box.width, box.height, function);
  const XML::Node* kind = control.FindNode("button");
  const std::string type = FormText(kind, "type");
  button->SetType(type.c_str());
  XML::Node* caption = control.FindNode("text");
  button->SetText(caption ? caption->AsString().c_str() : "", uint16_t(FormAttribute(caption, "hue", -1)),
                  uint8_t(FormAttribute(caption, "font", -1)));
  if (button->GetKind() == Button::kRadio) {
    // Each radio button marked `grouped` starts the next group of the form.
    if (FormAttribute(kind, "grouped", 0) != 0) {
      ++group_;
      radio_ = 0;
    }
    button->group = group_;
    button->radioIndex = radio_++;
  }
  return button;
}

void FormControlsV2::Read(XML::Node& control, int32_t originX, int32_t originY) {
  std::string kind;
  if (!control.LookupAttribute("class", kind)) return;
  const XML::Node* event = control.FindNode("event");
  const std::string function = event ? event->AsString() : "";
  const FormBox box(control, originX, originY);
  Control* made = nullptr;
  if (kind == "picture" || kind == "border" || kind == "paperdoll") {
    made = MakeFormPicture(kind, FormAttribute(control.FindNode("picture"), "gump", 0), box);
  } else if (kind == "button") {
    made = MakeButton(control, box, function);
  } else if (kind == "label") {
    made = MakeFormLabel(control, box);
  } else if (kind == "edit") {
    made = MakeFormEdit(control, box);
    made->SetHandler(Control::kOnKeyPressed, function);
  }
  if (!made || !PlaceFormControl(made, control)) return;
  // Checking a radio button unchecks the rest of its group, which only its place defines.
  if (kind == "button" && FormAttribute(control.FindNode("button"), "checked", 0) != 0) {
    static_cast<Button*>(made)->SetChecked(true);
  }
}

}  // namespace GUI
