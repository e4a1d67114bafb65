#pragma once

#include <cstdint>

#include "gui/Container.h"
#include "gui/Control.h"

// Controls as scripts see them. A top-level control has the root's id; a child of a top-level
// container has (container id << 16) | its number there, so any id above 0xFFFF is a child id.
// Scripts reach no deeper than that.
namespace GUI {

// The control that the id names, or null.
Control* FindScriptControl(int32_t id);
// The top-level container that the upper 16 bits of a child id name, or null.
Container* FindScriptContainer(int32_t id);

// The current script container: where controls that scripts make go, 0 for the root, else the
// id of a top-level container.
int32_t GetScriptContainer();
void SetScriptContainer(int32_t id);

// Gives a control that a script made the close and mouse bridges and places it in the current
// script container when that names a top-level container, else on the root. Takes ownership:
// returns the control once placed, or null after deleting a control whose container can number
// no more children.
Control* AddScriptControl(Control* control);
// The same, always on the root.
Control* AddScriptControlToRoot(Control* control);

}  // namespace GUI

// The current script container's id, one for the whole process.
extern int32_t currentScriptContainer;
