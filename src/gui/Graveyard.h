#pragma once

#include <vector>

namespace GUI {

class Control;

// Where controls wait between leaving the GUI and being deleted. Script callbacks run inside
// the GUI's pumps and input handling, and may close or clear the very control whose handler is
// running, or one that a loop further up still holds. So nothing is deleted while a GUI call
// that may still use it runs: such calls hold a Use, and the outermost one deletes on its way
// out what was buried meanwhile. Outside every Use a burial deletes at once.
class Graveyard {
 public:
  class Use {
   public:
    explicit Use(Graveyard& graveyard) : graveyard_(graveyard) { ++graveyard_.depth_; }
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    Graveyard& graveyard_;
  };

  // Takes ownership of a control that is no longer reachable from the GUI.
  void Bury(Control* control);
  bool InUse() const { return depth_ > 0; }

 private:
  // Deleting a container runs its children's close handlers, which may bury more.
  void Flush();

  int depth_ = 0;
  std::vector<Control*> buried_;
};

}  // namespace GUI
