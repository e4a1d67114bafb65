#include <fstream>

#include "Logger.h"
#include "csl/host/CSLHandler.h"
#include "csl/host/GuiNatives.h"
#include "csl/host/NativeArgs.h"
#include "gui/ControlNames.h"
#include "gui/FormFile.h"

using native::Int;

ZString control_getid(ZCsl* csl) { return native::Signed(pControlNames.FindControlId(native::Text(csl, "name"))); }

// A form is placed at x, y; the optional is_container puts it in a container of its own.
ZString gui_addform(ZCsl* csl) {
  const bool isContainer = native::Count(csl) == 4 && Int(csl, "is_container") != 0;
  return native::Signed(GUI::LoadForm(native::Text(csl, "gfm_file"), Int(csl, "x"), Int(csl, "y"), isContainer));
}

// Form names come from the program's own scripts, never from a server: the companion script
// that a form brings is run as the program's own.
ZString gui_loadform(ZCsl* csl) {
  const std::string script = GUI::CompanionScript(native::Text(csl, "gfm_file"));
  if (!script.empty() && std::ifstream(script).good()) {
    pLog.WriteString(script);
    pCSLHandler.LoadScript(script.c_str());
  }
  return gui_addform(csl);
}
