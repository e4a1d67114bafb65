#pragma once

#include <cstdint>

namespace XML {
class Node;
}

namespace GUI {

// Builds the controls of a form element: its container when asked for, then every control
// element in document order, each by the reader of the form's version. The id of the form's
// container is the result, 0 without one. Leaves the current script container naming the
// form's container, for the caller to reset.
int32_t ReadForm(XML::Node& form, int32_t x, int32_t y, bool isContainer);

}  // namespace GUI
