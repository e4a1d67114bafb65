#include "gui/MultiLabel.h"

#include <algorithm>
#include <limits>

#include "Logger.h"
#include "gui/Button.h"
#include "gui/Container.h"
#include "gui/GUIHandler.h"

namespace GUI {

namespace {

// The font of every run, whose blank gives the height of a line before any label is made.
constexpr uint16_t kRunFont = 1;
// A run wider than the box is wrapped this much inside the box's width.
constexpr int32_t kWrapMargin = 60;

// Gumps normal, under the mouse and pressed, and the buttons' places beside the box's right edge.
constexpr int32_t kUpGumps[3] = {250, 251, 251};
constexpr int32_t kDownGumps[3] = {252, 252, 253};
constexpr int32_t kButtonInset = 15;
constexpr int32_t kDownButtonRise = 20;

// A label place, where the box's size comes from outside and may be anything.
int32_t Place(int64_t position) {
  return int32_t(std::clamp<int64_t>(position, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

// How far a run's shift of `shift` characters moves its label: by its average character width.
int32_t ShiftWidth(int32_t width, size_t length, int32_t shift) {
  return int32_t(uint32_t(width) / uint32_t(length)) * shift;
}

int32_t TextHeight(const Label& label) { return label.GetElement().height; }

Button* MakeScrollButton(int32_t x, int32_t y, const int32_t (&gumps)[3], Control::Callback onClick) {
  auto* button = new Button(x, y, 0, 0);
  for (int state = 0; state < 3; ++state) button->SetGump(state, gumps[state]);
  button->onClick = onClick;
  return button;
}

// The label a scroll button belongs to: tag 0 is its id, tag 1 the id of its container or 0.
cMultiLabel* FindScrolledLabel(const Control& button, const char* noContainer, const char* noLabel) {
  Control* label = nullptr;
  if (button.tags[1] != 0) {
    Control* holder = pGUIHandler.GetControl(button.tags[1]);
    if (!holder || holder->GetType() != kTypeContainer) {
      pLog.WriteString(noContainer);
      return nullptr;
    }
    label = static_cast<Container*>(holder)->GetControl(button.tags[0]);
  } else {
    label = pGUIHandler.GetControl(button.tags[0]);
  }
  if (!label || label->GetType() != kTypeMultiLabel) {
    pLog.WriteString(noLabel);
    return nullptr;
  }
  return static_cast<cMultiLabel*>(label);
}

}  // namespace

cMultiLabel::cMultiLabel(int32_t x, int32_t y, int32_t boxWidth, int32_t boxHeight, bool scrollable)
    : Control(kTypeMultiLabel),
      boxWidth_(boxWidth),
      boxHeight_(boxHeight),
      originX_(x),
      originY_(y),
      scrollable_(scrollable) {
  this->x = x;
  this->y = y;
}

void cMultiLabel::AddRun(const HtmlRun& run) {
  if (!currentLine_.empty()) {
    HtmlRun& first = currentLine_.front();
    const int32_t length = int32_t(run.text.size());
    if (run.align == 1 && first.align == 1) first.shift += length / 2 + 2;
    if (run.align == 2 && first.align == 2) first.shift += length + 2;
  }
  currentLine_.push_back(run);
}

void cMultiLabel::CommitLine() {
  lines_.push_back(std::move(currentLine_));
  currentLine_.clear();
}

int32_t cMultiLabel::LineAdvance() const {
  if (!labels_.empty()) return TextHeight(*labels_.back());
  cTextElement blank;
  blank.Create(" ", 0, false, kRunFont);
  return blank.height;
}

void cMultiLabel::Layout() {
  int64_t lineY = 0;
  for (const std::vector<HtmlRun>& line : lines_) {
    int64_t xoff = 0;
    for (const HtmlRun& run : line) {
      const int32_t anchor = run.align == 1 ? boxWidth_ / 2 : run.align == 2 ? boxWidth_ : 0;
      auto label = std::make_unique<Label>(run.text.c_str(), Place(int64_t(x) + anchor + xoff), Place(y + lineY),
                                           0, uint8_t(run.font));
      const size_t length = run.text.size();
      const int32_t width = label->GetElement().width;
      if (run.shift != 0) label->x = Place(int64_t(label->x) - ShiftWidth(width, length, run.shift));
      if (scrollable_) label->tags[0] = label->y;
      label->SetColour(run.red / 255.0f, run.green / 255.0f, run.blue / 255.0f);
      label->SetAlign(run.align);
      if (width > boxWidth_) lineY += int64_t(label->Wrap(boxWidth_ - kWrapMargin)) * TextHeight(*label);
      const int32_t wrapped = label->GetElement().width;
      xoff += wrapped - ShiftWidth(wrapped, length, run.shift);
      labels_.push_back(std::move(label));
    }
    lineY += LineAdvance();
  }
  lines_.clear();
}

void cMultiLabel::ScrollUp() {
  for (auto& label : labels_) {
    if (label->y != label->tags[0]) label->y = Place(int64_t(label->y) + TextHeight(*label));
  }
}

void cMultiLabel::ScrollDown() {
  for (auto& label : labels_) label->y = Place(int64_t(label->y) - TextHeight(*label));
}

int cMultiLabel::OnScrollUpClick(Control* button) {
  if (cMultiLabel* label = FindScrolledLabel(*button, "Invalid multilabel container cast in onscrollup!!",
                                             "Invalid multilabel cast onscrollup!!")) {
    label->ScrollUp();
  }
  return -1;
}

int cMultiLabel::OnScrollDownClick(Control* button) {
  if (cMultiLabel* label = FindScrolledLabel(*button, "Invalid multilabel container cast in onscrolldown!!",
                                             "Invalid multilabel cast onscrolldown!!")) {
    label->ScrollDown();
  }
  return -1;
}

void cMultiLabel::Draw(GumpCache& cache) {
  Control::Draw(cache);
  const int64_t bottom = int64_t(originY_) + boxHeight_;
  for (auto& label : labels_) {
    if (label->y >= originY_ && label->y + int64_t(TextHeight(*label)) <= bottom) label->Draw(cache);
  }
  if (scrollable_ && !buttonsMade_ && !labels_.empty()) MakeScrollButtons();
}

void cMultiLabel::MakeScrollButtons() {
  buttonsMade_ = true;
  const int32_t buttonX = Place(int64_t(originX_) + boxWidth_ - kButtonInset);
  Button* up = MakeScrollButton(buttonX, originY_, kUpGumps, OnScrollUpClick);
  Button* down = MakeScrollButton(buttonX, Place(int64_t(originY_) + boxHeight_ - kDownButtonRise), kDownGumps,
                                  OnScrollDownClick);
  Container* holder = GetParent();
  for (Button* button : {up, down}) {
    button->tags[0] = GetId();
    button->tags[1] = holder ? holder->GetId() : 0;
    // Both owners keep their children in ordered maps, whose walk in the draw going on now
    // survives the insertion.
    if (!holder) {
      pGUIHandler.AddControl(button);
    } else if (!holder->AddControl(button)) {
      delete button;
    }
  }
}

}  // namespace GUI
