#pragma once

#include <cstdint>
#include <string>

#include "gui/Button.h"
#include "gui/Control.h"
#include "gui/InputField.h"
#include "gui/Label.h"

namespace XML {
class Node;
}

// What the readers of both form versions share: the control's box, its attributes read with
// their defaults, the widgets built the same way in both, and their placing.
namespace GUI {

// An integer attribute of an element that may be missing, or the fallback.
int32_t FormAttribute(const XML::Node* element, const char* name, int32_t fallback);
std::string FormText(const XML::Node* element, const char* name);
// The gump of a button state (0 normal, 1 over, 2 pressed) in the attributes `normal`, `over`
// and `pressed`; -1 when it is not set.
int32_t FormStateGump(const XML::Node* element, int state);

// A control element's place on screen, its left and top counted from the form's origin.
struct FormBox {
  FormBox(const XML::Node& control, int32_t originX, int32_t originY);

  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
  int32_t flags;
};

// A "picture" or "border" showing the gump, or a "paperdoll"; null for any other class.
Control* MakeFormPicture(const std::string& kind, int32_t gump, const FormBox& box);
// A button of that size with the gumps of the control's `gump` element that are set; a click
// calls the function, when there is one.
Button* MakeFormButton(XML::Node& control, const FormBox& box, int32_t width, int32_t height,
                       const std::string& onClick);
// From the control's `text` element: its text, font, hue and alignment.
Label* MakeFormLabel(XML::Node& control, const FormBox& box);
// From the control's `text` and `password` elements; its keys go to the script's bridge.
InputField* MakeFormEdit(XML::Node& control, const FormBox& box);

// Adds a control of the form the script way and registers its name, an empty one too; false
// when it could not be placed and is gone.
bool PlaceFormControl(Control* control, const XML::Node& element);

// The readers of one control element of each version. A version-2 reader keeps the form's
// radio group and radio counters, so it reads one whole form.
void ReadFormControlV1(XML::Node& control, int32_t originX, int32_t originY);
class FormControlsV2 {
 public:
  void Read(XML::Node& control, int32_t originX, int32_t originY);

 private:
  Button* MakeButton(XML::Node& control, const FormBox& box, const std::string& function);
  static Control* MakeScrollbar(XML::Node& control, const FormBox& box, const std::string& function);

  int32_t group_ = 0;
  int32_t radio_ = 0;
};

}  // namespace GUI
