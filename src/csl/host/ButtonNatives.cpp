/*
 * Lets scripts read and change the buttons of their screens. Most natives hand a lambda to
 * GetWidget or SetWidget, which supply the Button it works on, and the lambda reads its further
 * arguments itself. Numbers go back to the script as text.
 */
#include "csl/host/GuiNatives.h"
#include "csl/host/NativeControls.h"

using GUI::Button;
using native::GetWidget;
using native::Int;
using native::SetWidget;

ZString button_setgump(ZCsl* csl) {
  return SetWidget<Button>(csl, [csl](Button& button) { button.SetGump(Int(csl, "type"), Int(csl, "gump")); });
}

ZString button_getgump(ZCsl* csl) {
  return GetWidget<Button>(csl, [csl](Button& button) { return native::Signed(button.GetGump(Int(csl, "type"))); });
}

// Kept for the scripts: a button that scripts make never reads it.
ZString button_setdestinationpage(ZCsl* csl) {
  return SetWidget<Button>(csl, [csl](Button& button) { button.destinationPage = Int(csl, "page"); });
}

ZString button_getdestinationpage(ZCsl* csl) {
  return GetWidget<Button>(csl, [](Button& button) { return native::Signed(button.destinationPage); });
}

ZString button_getradioindex(ZCsl* csl) {
  // The button asked need not be the checked one: the answer is the radioIndex of whichever is
  // checked in its group, or -1 when none is.
  return GetWidget<Button>(csl, [](Button& button) {
    const Button* checked = button.GetCheckedInGroup();
    return native::Signed(checked ? checked->radioIndex : -1);
  });
}

// Answers an empty text whatever happened.
ZString button_setradioindex(ZCsl* csl) {
  SetWidget<Button>(csl, [csl](Button& button) { button.SelectRadioIndex(Int(csl, "index")); });
  return native::None();
}

ZString button_getchecked(ZCsl* csl) {
  // Looks the control up directly, so a missing control or one that is no button answers the same
  // as an unchecked button.
  Button* button = native::As<Button>(native::ControlArg(csl));
  return native::Flag(button && button->IsChecked());
}

// Answers an empty text whatever happened.
ZString button_setchecked(ZCsl* csl) {
  SetWidget<Button>(csl, [csl](Button& button) { button.SetChecked(Int(csl, "checked") != 0); });
  return native::None();
}
