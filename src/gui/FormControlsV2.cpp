// The controls of the second form version: a control's one script function is the text of its
// first `event` element, and buttons may be check boxes and radio buttons in groups.
#include "gui/Button.h"
#include "gui/FormControls.h"
#include "gui/ScriptBridge.h"
#include "gui/Scrollbar.h"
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

// Every gump is stored as read, -1 too, which draws nothing.
Control* FormControlsV2::MakeScrollbar(XML::Node& control, const FormBox& box, const std::string& function) {
  auto* bar = new Scrollbar(box.left, box.top, box.width, box.height);
  XML::Node* gumps = control.FindNode("gump");
  const XML::Node* body = gumps ? gumps->FindNode("body") : nullptr;
  bar->SetGump(Scrollbar::kTrack, FormAttribute(body, "track", -1));
  bar->SetGump(Scrollbar::kThumb, FormAttribute(body, "thumb", -1));
  const struct {
    const char* element;
    int first;
  } arrows[] = {{"ltup", Scrollbar::kFirstArrow}, {"rtdn", Scrollbar::kSecondArrow}};
  for (const auto& arrow : arrows) {
    const XML::Node* gump = gumps ? gumps->FindNode(arrow.element) : nullptr;
    for (int state = 0; state < 3; ++state) bar->SetGump(arrow.first + state, FormStateGump(gump, state));
  }
  const XML::Node* range = control.FindNode("range");
  bar->minimum = FormAttribute(range, "min", 0);
  bar->maximum = FormAttribute(range, "max", 100);
  bar->SetPosition(FormAttribute(range, "pos", 0), false);
  const XML::Node* option = control.FindNode("option");
  bar->showArrows = FormAttribute(option, "arrow", 0) != 0;
  bar->vertical = FormAttribute(option, "vert", 0) != 0;
  if (!function.empty()) {
    bar->onChange = OnScrollbarChange;
    bar->SetHandler(Control::kOnScroll, function);
  }
  return bar;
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
  } else if (kind == "scrollbar") {
    made = MakeScrollbar(control, box, function);
  }
  if (!made || !PlaceFormControl(made, control)) return;
  // Checking a radio button unchecks the rest of its group, which only its place defines.
  if (kind == "button" && FormAttribute(control.FindNode("button"), "checked", 0) != 0) {
    static_cast<Button*>(made)->SetChecked(true);
  }
}

}  // namespace GUI
