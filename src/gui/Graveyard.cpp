/*
 * Deletes buried controls in batches, at once or when the outermost Use ends.
 */
#include "gui/Graveyard.h"

#include "gui/Control.h"

namespace GUI {

Graveyard::Use::~Use() {
  if (--graveyard_.depth_ == 0) graveyard_.Flush();
}

void Graveyard::Bury(Control* control) {
  if (!control) return;
  buried_.push_back(control);
  if (depth_ == 0) Flush();
}

void Graveyard::Flush() {
  // Kept above zero so that a burial from a destructor queues up instead of recursing here.
  ++depth_;
  while (!buried_.empty()) {
    std::vector<Control*> batch;
    batch.swap(buried_);
    for (Control* control : batch) delete control;
  }
  --depth_;
}

}  // namespace GUI
