#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/Control.h"
#include "gui/HtmlText.h"
#include "gui/Label.h"

namespace GUI {

// A text of several lines, colours and alignments inside a box: the runs that ParseHtml reads
// are laid out as one label each. With scroll buttons, which it makes at its first draw beside
// itself, the lines move up and down by their height; only the labels wholly inside the box
// are drawn. The control itself has no size, so it is never hit.
class cMultiLabel : public Control {
 public:
  cMultiLabel(int32_t x, int32_t y, int32_t boxWidth, int32_t boxHeight, bool scrollable);

  // Appends a run to the line being read; a centred or right-aligned run moves the line's
  // first run of the same alignment left by its own length.
  void AddRun(const HtmlRun& run);
  // Ends the line being read, empty or not.
  void CommitLine();
  // Turns the lines read so far into labels, from the top of the box down, and forgets them.
  void Layout();
  // Moves every label that is not at its home back down by one of its lines.
  void ScrollUp();
  // Moves every label up by one of its lines, as far as it goes.
  void ScrollDown();

  // The scroll buttons' click callbacks: they find their label by the ids in their tags.
  static int OnScrollUpClick(Control* button);
  static int OnScrollDownClick(Control* button);

  void Draw(GumpCache& cache) override;

  const std::vector<std::vector<HtmlRun>>& Lines() const { return lines_; }
  const std::vector<HtmlRun>& CurrentLine() const { return currentLine_; }
  const std::vector<std::unique_ptr<Label>>& Labels() const { return labels_; }
  int32_t GetBoxWidth() const { return boxWidth_; }
  int32_t GetBoxHeight() const { return boxHeight_; }

 private:
  void MakeScrollButtons();
  int32_t LineAdvance() const;

  std::vector<HtmlRun> currentLine_;
  std::vector<std::vector<HtmlRun>> lines_;
  std::vector<std::unique_ptr<Label>> labels_;
  // Held like the control's own position and size: the layout adds them up.
  Coordinate boxWidth_;
  Coordinate boxHeight_;
  Coordinate originX_;
  Coordinate originY_;
  bool scrollable_;
  bool buttonsMade_ = false;
};

}  // namespace GUI
