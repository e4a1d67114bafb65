/*
 * Lets scripts read and change the controls of the GUI, one control per call. Nearly every native
 * hands a lambda to SetControl or GetControl, which passes it the control to work on; the two
 * container natives use SetWidget and GetWidget instead, to get a GUI::Container. A setter's
 * lambda works by side effect alone, while a getter's lambda makes the answer for the script.
 */
#include "csl/host/GuiNatives.h"
#include "csl/host/NativeControls.h"

using GUI::Control;
using native::GetControl;
using native::Int;
using native::SetControl;

namespace {

// The flag bits that control_setflag and control_getflag name one at a time.
bool IsSingleFlag(int32_t flag) {
  return flag == Control::kMovable || flag == Control::kCloseOnRightPress || flag == Control::kFocusOnLeftPress;
}

// Both ends are checked because the callers cast the slot to size_t, where -1 would become a huge
// index into tags.
bool IsTagSlot(int32_t slot) { return slot >= 0 && slot < Control::kTagCount; }

}  // namespace

// A child closes only when its container says so; its close message changes nothing.
ZString control_close(ZCsl* csl) {
  return SetControl(csl, [](Control& control) { control.Close(); });
}

// The upper 16 bits of the id are the answer: 131077 is 2 * 65536 + 5 and gives 2. No control is
// looked up, so an id that names none gets an answer too.
ZString control_getparent(ZCsl* csl) { return native::Signed(Int(csl, "id") >> 16); }

ZString control_setposition(ZCsl* csl) {
  return SetControl(csl, [csl](Control& control) {
    control.x = Int(csl, "x");
    control.y = Int(csl, "y");
  });
}

ZString control_setsize(ZCsl* csl) {
  return SetControl(csl, [csl](Control& control) {
    control.width = Int(csl, "width");
    control.height = Int(csl, "height");
  });
}

ZString control_setx(ZCsl* csl) {
  return SetControl(csl, [csl](Control& control) { control.x = Int(csl, "x"); });
}

ZString control_sety(ZCsl* csl) {
  return SetControl(csl, [csl](Control& control) { control.y = Int(csl, "y"); });
}

ZString control_setflags(ZCsl* csl) {
  return SetControl(csl, [csl](Control& control) { control.flags = Int(csl, "flags"); });
}

ZString control_setflag(ZCsl* csl) {
  return SetControl(csl, [csl](Control& control) {
    const int32_t flag = Int(csl, "flag");
    // The lambda returns nothing, so it cannot tell the script that a flag was refused.
    if (!IsSingleFlag(flag)) return;
    if (Int(csl, "value") != 0) {
      control.flags |= flag;
    } else {
      control.flags &= ~flag;
    }
  });
}

ZString control_setalpha(ZCsl* csl) {
  // Only the low 8 bits count: 256 becomes 0 and -1 becomes 255.
  return SetControl(csl, [csl](Control& control) { control.SetAlpha(uint8_t(Int(csl, "alpha"))); });
}

ZString control_getx(ZCsl* csl) {
  return GetControl(csl, [](Control& control) { return native::Signed(control.x); });
}

ZString control_gety(ZCsl* csl) {
  return GetControl(csl, [](Control& control) { return native::Signed(control.y); });
}

ZString control_getwidth(ZCsl* csl) {
  return GetControl(csl, [](Control& control) { return native::Signed(control.width); });
}

ZString control_getheight(ZCsl* csl) {
  return GetControl(csl, [](Control& control) { return native::Signed(control.height); });
}

ZString control_getflags(ZCsl* csl) {
  return GetControl(csl, [](Control& control) { return native::Signed(control.flags); });
}

ZString control_getfocus(ZCsl* csl) {
  return GetControl(csl, [](Control& control) { return native::Flag(control.IsFocused()); });
}

ZString control_getflag(ZCsl* csl) {
  // The mask is not limited to one flag: flags 6 with mask 3 leave 2, so one shared bit is enough
  // for a yes.
  return GetControl(csl, [csl](Control& control) { return native::Flag((control.flags & Int(csl, "flag")) != 0); });
}

ZString control_getalpha(ZCsl* csl) {
  return GetControl(csl, [](Control& control) { return native::Signed(control.GetAlpha()); });
}

ZString control_sethandler(ZCsl* csl) {
  return SetControl(csl, [csl](Control& control) {
    // With two arguments, the id and the type, funcname is not read and the name stays empty.
    const std::string function = native::Count(csl) == 2 ? "" : native::Text(csl, "funcname");
    control.SetHandler(Int(csl, "type"), function);
  });
}

ZString control_gethandler(ZCsl* csl) {
  return GetControl(csl, [csl](Control& control) {
    return native::String(control.GetHandler(Int(csl, "type")));
  });
}

ZString control_settag(ZCsl* csl) {
  return SetControl(csl, [csl](Control& control) {
    const int32_t slot = Int(csl, "slot");
    if (IsTagSlot(slot)) control.tags[size_t(slot)] = Int(csl, "tag");
  });
}

ZString control_gettag(ZCsl* csl) {
  return GetControl(csl, [csl](Control& control) {
    const int32_t slot = Int(csl, "slot");
    // A slot out of range answers 0, which a script cannot tell from a stored tag of 0.
    return native::Signed(IsTagSlot(slot) ? control.tags[size_t(slot)] : 0);
  });
}

// The fade runs as the control is drawn; a time of 0 starts none.
ZString control_fade(ZCsl* csl) {
  return SetControl(csl, [csl](Control& control) {
    // The casts wrap instead of clamping: alpha 300 becomes 44, and a time of -1 becomes
    // 4294967295.
    control.StartFade(uint8_t(Int(csl, "alpha")), uint32_t(Int(csl, "time")));
  });
}

ZString control_setpage(ZCsl* csl) {
  return SetControl(csl, [csl](Control& control) { control.page = Int(csl, "page"); });
}

ZString container_setcurrentpage(ZCsl* csl) {
  return native::SetWidget<GUI::Container>(csl, [csl](GUI::Container& container) {
    container.SetCurrentPage(Int(csl, "page"));
  });
}

ZString container_getcurrentpage(ZCsl* csl) {
  return native::GetWidget<GUI::Container>(
      csl, [](GUI::Container& container) { return native::Signed(container.GetCurrentPage()); });
}
