#include "Logger.h"
#include "csl/host/GuiNatives.h"
#include "csl/host/NativeControls.h"
#include "gui/HtmlText.h"
#include "gui/Image.h"
#include "gui/ItemContainer.h"
#include "gui/MultiLabel.h"
#include "gui/ScriptBridge.h"

using GUI::Control;
using native::Count;
using native::Int;

namespace {

constexpr uint8_t kDefaultFont = 3;

// The new control's id, or 0 when its container could number no more children.
ZString Added(Control* control) {
  Control* placed = GUI::AddScriptControl(control);
  return native::Signed(placed ? placed->GetId() : 0);
}

// The flags of a control that takes them as its fourth argument.
int32_t FlagsArg(ZCsl* csl, bool given) { return given ? Int(csl, "flags") : Control::kDefaultFlags; }

}  // namespace

ZString gui_addgump(ZCsl* csl) {
  return Added(new GUI::Image(Int(csl, "x"), Int(csl, "y"), Int(csl, "gump"), FlagsArg(csl, Count(csl) == 4)));
}

ZString gui_addborder(ZCsl* csl) {
  return Added(new GUI::Border(Int(csl, "x"), Int(csl, "y"), uint16_t(Int(csl, "gump")),
                               FlagsArg(csl, Count(csl) == 4)));
}

ZString gui_addart(ZCsl* csl) {
  const int32_t count = Count(csl);
  auto* art = new GUI::ImageArt(Int(csl, "x"), Int(csl, "y"), Int(csl, "artid"), FlagsArg(csl, count == 4 || count == 5));
  if (count == 5 && Int(csl, "hue") != 0) art->hue = Int(csl, "hue");
  return Added(art);
}

ZString gui_addcontainer(ZCsl* csl) {
  auto* container = new GUI::Container();
  container->x = Int(csl, "x");
  container->y = Int(csl, "y");
  container->width = Int(csl, "width");
  container->height = Int(csl, "height");
  return Added(container);
}

ZString gui_addbutton(ZCsl* csl) {
  const int32_t count = Count(csl);
  auto* button = new GUI::Button(Int(csl, "x"), Int(csl, "y"), 0, 0);
  if (count > 2) button->SetGump(GUI::Button::kNormal, Int(csl, "normal"));
  if (count > 3) button->SetGump(GUI::Button::kMouseOver, Int(csl, "mouseover"));
  if (count > 4) button->SetGump(GUI::Button::kPressed, Int(csl, "pressed"));
  button->onClick = GUI::OnButtonClick;
  return Added(button);
}

ZString gui_addtextbox(ZCsl*) { return Added(new GUI::Textbox()); }

ZString gui_addlabel(ZCsl* csl) {
  const int32_t count = Count(csl);
  auto* label = new GUI::Label(native::Text(csl, "text").c_str(), Int(csl, "x"), Int(csl, "y"), 0, kDefaultFont);
  if (count > 3) label->SetFont(uint8_t(Int(csl, "font")));
  if (count > 4) label->SetHue(uint16_t(Int(csl, "hue")));
  return Added(label);
}

// The background argument is accepted for the scripts' sake and not used.
ZString gui_addinput(ZCsl* csl) {
  const int32_t count = Count(csl);
  const uint16_t hue = count > 4 ? uint16_t(Int(csl, "hue")) : 0;
  const uint16_t font = count > 5 ? uint16_t(Int(csl, "font")) : kDefaultFont;
  const uint8_t passwordChar = count == 8 ? uint8_t(Int(csl, "passwordchar")) : 0;
  auto* field = new GUI::InputField(Int(csl, "x"), Int(csl, "y"), Int(csl, "width"), Int(csl, "height"), "", hue,
                                    font, passwordChar);
  field->onKey = GUI::OnInputKeyPressed;
  return Added(field);
}

ZString gui_additemcontainer(ZCsl* csl) {
  auto* view = new GUI::ItemContainer(Int(csl, "x"), Int(csl, "y"), uint32_t(Int(csl, "containerid")));
  view->Refresh();
  return Added(view);
}

// Empty until paperdoll_refresh shows a character in it.
ZString gui_addpaperdoll(ZCsl* csl) { return Added(new GUI::Paperdoll(Int(csl, "x"), Int(csl, "y"))); }

// The text is logged as it stands: it may be a server's, forwarded by the script. A text that
// reads as nothing still makes its (empty) label.
ZString gui_addhtmllabel(ZCsl* csl) {
  const std::string text = native::Text(csl, "htmltext");
  pLog.WriteString(text);
  auto* label = new GUI::cMultiLabel(Int(csl, "x"), Int(csl, "y"), Int(csl, "width"), Int(csl, "height"),
                                     Int(csl, "scrollbar") != 0);
  GUI::ParseHtml(0, text, *label);
  label->Layout();
  return Added(label);
}
