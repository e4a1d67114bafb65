/*
 * Turns the elements of a form file into widgets for the readers of both form versions. A reader
 * builds a FormBox, which adds the form's origin to the element's place, and passes it to a Make
 * function, which allocates a widget and fills it from child elements, with defaults for what is
 * missing. The reader may then set handlers before PlaceFormControl adds the widget and records
 * its name.
 */
#include "gui/FormControls.h"

#include <algorithm>
#include <climits>

#include "gui/Border.h"
#include "gui/ControlNames.h"
#include "gui/Image.h"
#include "gui/Paperdoll.h"
#include "gui/ScriptBridge.h"
#include "gui/ScriptControls.h"
#include "xml.h"

namespace GUI {

namespace {

constexpr uint8_t kDefaultFont = 3;

// Places read from a file may be anything; their sums are held to 32 bits.
int32_t Sum(int64_t a, int64_t b) { return int32_t(std::clamp<int64_t>(a + b, INT_MIN, INT_MAX)); }

}  // namespace

int32_t FormAttribute(const XML::Node* element, const char* name, int32_t fallback) {
  int value = fallback;
  return element && element->LookupAttribute(name, value) ? value : fallback;
}

std::string FormText(const XML::Node* element, const char* name) {
  std::string value;
  return element && element->LookupAttribute(name, value) ? value : "";
}

int32_t FormStateGump(const XML::Node* element, int state) {
  const char* const names[] = {"normal", "over", "pressed"};
  // The state indexes the array directly, so it must be 0 to 2.
  return FormAttribute(element, names[state], -1);
}

FormBox::FormBox(const XML::Node& control, int32_t originX, int32_t originY)
    : left(Sum(FormAttribute(&control, "left", 0), originX)),
      top(Sum(FormAttribute(&control, "top", 0), originY)),
      width(FormAttribute(&control, "width", 0)),
      height(FormAttribute(&control, "height", 0)),
      flags(FormAttribute(&control, "flags", 0)) {}

Control* MakeFormPicture(const std::string& kind, int32_t gump, const FormBox& box) {
  Control* control = nullptr;
  if (kind == "picture") {
    control = new Image(box.left, box.top, gump, box.flags);
  } else if (kind == "border") {
    control = new Border(box.left, box.top, uint16_t(gump), box.flags);
  } else if (kind == "paperdoll") {
    // Its picture takes its size at the first draw when the form gives none.
    control = new Paperdoll(box.left, box.top, 0);
  } else {
    return nullptr;
  }
  // Overwrites whatever size the constructor set, even with 0, which counts as not set yet.
  control->width = box.width;
  control->height = box.height;
  return control;
}

Button* MakeFormButton(XML::Node& control, const FormBox& box, int32_t width, int32_t height,
                       const std::string& onClick) {
  auto* button = new Button(box.left, box.top, width, height);
  const XML::Node* gumps = control.FindNode("gump");
  for (int state = Button::kNormal; state <= Button::kPressed; ++state) {
    const int32_t gump = FormStateGump(gumps, state);
    // A missing gump reads as -1 and is skipped, so the button keeps what it had for that state;
    // gump 0 counts as given.
    if (gump >= 0) button->SetGump(state, gump);
  }
  // The bridge calls the function named in the slot, so both are set or neither is.
  if (!onClick.empty()) {
    button->onClick = OnButtonClick;
    button->SetHandler(Control::kOnClick, onClick);
  }
  return button;
}

Label* MakeFormLabel(XML::Node& control, const FormBox& box) {
  XML::Node* text = control.FindNode("text");
  const std::string align = FormText(text, "align");
  int32_t x = box.left;
  // The label's x is the point its text is aligned to: left 100 and width 80 give 140 for "center"
  // and 180 for "right".
  if (align == "center") x = Sum(box.left, box.width / 2);
  if (align == "right") x = Sum(box.left, box.width);
  auto* label = new Label(text ? text->AsString().c_str() : "", x, box.top, 0, kDefaultFont);
  const int32_t font = FormAttribute(text, "font", -1);
  const int32_t hue = FormAttribute(text, "hue", -1);
  if (font >= 0) label->SetFont(uint8_t(font));
  if (hue >= 0) label->SetHue(uint16_t(hue));
  if (align == "center") label->SetAlign(Label::kCentre);
  if (align == "right") label->SetAlign(Label::kRight);
  return label;
}

InputField* MakeFormEdit(XML::Node& control, const FormBox& box) {
  XML::Node* text = control.FindNode("text");
  XML::Node* password = control.FindNode("password");
  const int32_t font = FormAttribute(text, "font", -1);
  const int32_t hue = FormAttribute(text, "hue", -1);
  auto* field = new InputField(box.left, box.top, box.width, box.height, text ? text->AsString().c_str() : "",
                               hue < 0 ? 0 : uint16_t(hue), font < 0 ? kDefaultFont : uint16_t(font),
                               password && password->AsBool() ? '*' : 0);
  // Only the bridge is attached here; each version's reader puts the script function's name into
  // the kOnKeyPressed slot afterwards.
  field->onKey = OnInputKeyPressed;
  return field;
}

bool PlaceFormControl(Control* control, const XML::Node& element) {
  Control* placed = AddScriptControl(control);
  // The id is known only after the control has been added, so the name comes last; on failure the
  // control is gone and must not be touched.
  if (placed) pControlNames.RegisterControlName(FormText(&element, "name"), placed->GetId());
  return placed != nullptr;
}

}  // namespace GUI
