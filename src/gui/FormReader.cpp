#include "gui/FormReader.h"

#include <string>

#include "gui/Container.h"
#include "gui/ControlNames.h"
#include "gui/FormControls.h"
#include "gui/ScriptControls.h"
#include "xml.h"

namespace GUI {

namespace {

// Versions compare as plain strings, byte by byte: "0.3.10" and "0.3.2" come after "0.3.1".
bool IsSecondVersion(XML::Node& form) {
  const XML::Node* version = form.FindNode("version");
  return (version ? version->AsString() : "0.3.1") > std::string("0.3.1");
}

// The form's own window. It always goes to the root: inside another container it would get a
// child id, which can hold no children of its own.
Container* MakeFormContainer(XML::Node& form, int32_t x, int32_t y) {
  auto* container = new Container();
  container->x = x;
  container->y = y;
  container->width = FormAttribute(&form, "width", 640);
  container->height = FormAttribute(&form, "height", 480);
  container->SetAlpha(uint8_t(FormAttribute(&form, "alpha", 0)));
  const XML::Node* fade = form.FindNode("fade");
  const int32_t fadeTime = FormAttribute(fade, "time", 0);
  if (fadeTime != 0) container->StartFade(uint8_t(FormAttribute(fade, "alpha", 0)), uint32_t(fadeTime));
  AddScriptControlToRoot(container);
  const XML::Node* event = form.FindNode("event");
  container->SetHandler(Control::kOnClose, FormText(event, "onclose"));
  container->SetHandler(Control::kOnMouseDown, FormText(event, "onmousedown"));
  container->SetHandler(Control::kOnMouseUp, FormText(event, "onmouseup"));
  return container;
}

}  // namespace

int32_t ReadForm(XML::Node& form, int32_t x, int32_t y, bool isContainer) {
  Container* container = nullptr;
  if (isContainer) {
    container = MakeFormContainer(form, x, y);
    SetScriptContainer(container->GetId());
    x = y = 0;
  }
  const bool second = IsSecondVersion(form);
  FormControlsV2 reader;
  for (XML::Node* control : form.FindNodes("control")) {
    if (second) {
      reader.Read(*control, x, y);
    } else {
      ReadFormControlV1(*control, x, y);
    }
  }
  if (!container) return 0;
  const std::string shape = FormText(&form, "shape");
  if (!shape.empty()) container->SetShapeChild(pControlNames.FindControlId(shape));
  return container->GetId();
}

}  // namespace GUI
