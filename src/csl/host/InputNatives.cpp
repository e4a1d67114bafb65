/*
 * Gives scripts the text, size, hue, font and password character of an input field, and lets them
 * change all of these but the height. Each native goes through SetWidget or GetWidget with
 * InputField as the type, so its lambda works on the field's own methods and not on a plain
 * control.
 */
#include "csl/host/GuiNatives.h"
#include "csl/host/NativeControls.h"

using GUI::InputField;
using native::GetWidget;
using native::Int;
using native::SetWidget;

// The caret goes to the end, as in a new field.
ZString input_settext(ZCsl* csl) {
  return SetWidget<InputField>(csl, [csl](InputField& field) { field.SetText(native::Text(csl, "text").c_str(), true); });
}

ZString input_gettext(ZCsl* csl) {
  return GetWidget<InputField>(csl, [](InputField& field) {
    return native::String(field.GetText());
  });
}

ZString input_getwidth(ZCsl* csl) {
  return GetWidget<InputField>(csl, [](InputField& field) { return native::Unsigned(uint32_t(field.GetFieldWidth())); });
}

ZString input_getheight(ZCsl* csl) {
  return GetWidget<InputField>(csl,
                               [](InputField& field) { return native::Unsigned(uint32_t(field.GetFieldHeight())); });
}

ZString input_gethue(ZCsl* csl) {
  return GetWidget<InputField>(csl, [](InputField& field) { return native::Unsigned(field.GetHue()); });
}

ZString input_getfont(ZCsl* csl) {
  return GetWidget<InputField>(csl, [](InputField& field) { return native::Unsigned(field.GetFont()); });
}

ZString input_getpasswordchar(ZCsl* csl) {
  // The answer is the character's code as a number, not the character: 42 for an asterisk.
  return GetWidget<InputField>(csl, [](InputField& field) { return native::Signed(field.GetPasswordChar()); });
}

// The setters below only mark the field: its next draw makes the text image again.
ZString input_setwidth(ZCsl* csl) {
  return SetWidget<InputField>(csl, [csl](InputField& field) { field.SetFieldWidth(Int(csl, "width")); });
}

ZString input_sethue(ZCsl* csl) {
  return SetWidget<InputField>(csl, [csl](InputField& field) { field.SetHue(uint16_t(Int(csl, "hue"))); });
}

ZString input_setfont(ZCsl* csl) {
  // The font keeps 16 bits here but only 8 in label_setfont: 259 stays 259 for a field and becomes
  // 3 for a label.
  return SetWidget<InputField>(csl, [csl](InputField& field) { field.SetFont(uint16_t(Int(csl, "font"))); });
}

ZString input_setpasswordchar(ZCsl* csl) {
  // Only the low 8 bits are kept, so 256 arrives as 0, the value gui_addinput uses when no
  // password character is given.
  return SetWidget<InputField>(csl,
                               [csl](InputField& field) { field.SetPasswordChar(uint8_t(Int(csl, "passwordchar"))); });
}

ZString input_setignorecursorkeys(ZCsl* csl) {
  return SetWidget<InputField>(
      csl, [csl](InputField& field) { field.SetIgnoreCursorKeys(Int(csl, "ignorecursorkeys") != 0); });
}
