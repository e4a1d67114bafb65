/*
 * Lets scripts change a label's text and look, read them back and fit the text to a width. Most
 * natives leave finding the label to SetWidget or GetWidget and only convert arguments and
 * answers. The two size getters measure the rendered text image, so their answers can differ from
 * control_getwidth and control_getheight, which read the control's own fields.
 */
#include "csl/host/GuiNatives.h"
#include "csl/host/NativeControls.h"

using GUI::Label;
using native::GetWidget;
using native::Int;
using native::SetWidget;

namespace {

// The size of the text as rendered: 0 while the label has no text image.
int32_t ImageWidth(const Label& label) { return label.GetElement().HasImage() ? label.GetElement().width : 0; }
int32_t ImageHeight(const Label& label) { return label.GetElement().HasImage() ? label.GetElement().height : 0; }

}  // namespace

ZString label_settext(ZCsl* csl) {
  // Treat the pointer as good for this call only: the string behind it need not outlive the
  // statement.
  return SetWidget<Label>(csl, [csl](Label& label) { label.SetText(native::Text(csl, "text").c_str()); });
}

ZString label_setfont(ZCsl* csl) {
  return SetWidget<Label>(csl, [csl](Label& label) { label.SetFont(uint8_t(Int(csl, "font"))); });
}

ZString label_sethue(ZCsl* csl) {
  // The hue keeps its low 16 bits, so 65537 becomes 1.
  return SetWidget<Label>(csl, [csl](Label& label) { label.SetHue(uint16_t(Int(csl, "hue"))); });
}

ZString label_setalign(ZCsl* csl) {
  return SetWidget<Label>(csl, [csl](Label& label) { label.SetAlign(Int(csl, "align")); });
}

ZString label_gettext(ZCsl* csl) {
  return GetWidget<Label>(csl, [](Label& label) {
    return native::String(label.GetText());
  });
}

ZString label_getfont(ZCsl* csl) {
  return GetWidget<Label>(csl, [](Label& label) { return native::Signed(label.GetFont()); });
}

ZString label_gethue(ZCsl* csl) {
  return GetWidget<Label>(csl, [](Label& label) { return native::Unsigned(label.GetHue()); });
}

ZString label_getalign(ZCsl* csl) {
  return GetWidget<Label>(csl, [](Label& label) { return native::Unsigned(uint32_t(label.GetAlign())); });
}

ZString label_getwidth(ZCsl* csl) {
  return GetWidget<Label>(csl, [](Label& label) { return native::Signed(ImageWidth(label)); });
}

ZString label_getheight(ZCsl* csl) {
  return GetWidget<Label>(csl, [](Label& label) { return native::Signed(ImageHeight(label)); });
}

ZString label_crop(ZCsl* csl) {
  return SetWidget<Label>(csl, [csl](Label& label) { label.Crop(Int(csl, "width")); });
}

// Answers the text's width divided by the width, 0 for a control that is not a label.
ZString label_wrap(ZCsl* csl) {
  // The lookup is done by hand to keep two cases apart: an id without a control answers Failed,
  // while a control of another type answers 0.
  GUI::Control* control = native::ControlArg(csl);
  if (!control) return native::Failed();
  Label* label = native::As<Label>(control);
  return native::Signed(label ? label->Wrap(Int(csl, "width")) : 0);
}
