#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gui/Control.h"
#include "gui/GUIHandler.h"

inline bool operator==(const gui_message& a, const gui_message& b) {
  return a.type == b.type && a.a1 == b.a1 && a.a2 == b.a2 && a.a3 == b.a3 && a.a4 == b.a4 && a.a5 == b.a5;
}

inline void PrintTo(const gui_message& m, std::ostream* out) {
  *out << "{" << m.type << ", " << m.a1 << ", " << m.a2 << ", " << m.a3 << ", " << m.a4 << ", " << m.a5 << "}";
}

namespace guitest {

// Takes a control's queued messages, oldest first.
inline std::vector<gui_message> Drain(GUI::Control& control) {
  std::vector<gui_message> messages;
  gui_message message;
  while (control.Messages().Pop(message)) messages.insert(messages.begin(), message);
  return messages;
}

inline gui_message Press(int32_t x, int32_t y, int32_t button = 1) { return {gui_message::kMouseDown, x, y, button}; }
inline gui_message Release(int32_t x, int32_t y, int32_t button = 1) { return {gui_message::kMouseUp, x, y, button}; }
inline gui_message Motion(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t buttons) {
  return {gui_message::kMouseMotion, x, y, dx, dy, buttons};
}
inline gui_message Key(int32_t code) { return {gui_message::kKey, code}; }

// Stands in for the script bridges: every callback it installs writes what it was called for,
// and may then run an action (a script that closes or clears controls).
class CallbackRecorder {
 public:
  CallbackRecorder() { current_ = this; }
  ~CallbackRecorder() { current_ = nullptr; }

  void Install(GUI::Control& control) {
    control.onClose = OnClose;
    control.onMouseDown = OnMouseDown;
    control.onMouseUp = OnMouseUp;
  }
  // Runs after the call of that kind on that control has been recorded.
  void When(const std::string& call, std::function<void(GUI::Control*)> action) { actions_.push_back({call, action}); }

  std::vector<std::string> calls;

 private:
  static int Record(const char* kind, GUI::Control* control) {
    // Controls left to the fixture's reset may close after the recorder is gone.
    if (!current_) return 0;
    const std::string call = std::string(kind) + " " + std::to_string(control->GetId());
    current_->calls.push_back(call);
    for (auto& action : current_->actions_) {
      if (action.first == call) action.second(control);
    }
    return 0;
  }
  static int OnClose(GUI::Control* control) { return Record("close", control); }
  static int OnMouseDown(GUI::Control* control) { return Record("down", control); }
  static int OnMouseUp(GUI::Control* control) { return Record("up", control); }

  std::vector<std::pair<std::string, std::function<void(GUI::Control*)>>> actions_;
  static inline CallbackRecorder* current_ = nullptr;
};

// A control at a given place that can be told to take or refuse every message it is offered,
// and counts its deletion.
class Probe : public GUI::Control {
 public:
  Probe(int32_t x, int32_t y, int32_t width, int32_t height, int* deletions = nullptr) : deletions_(deletions) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
  }
  ~Probe() override {
    if (deletions_) ++*deletions_;
  }
  int HandleMessage(const gui_message* message) override {
    offered.push_back(*message);
    if (onOffer) onOffer(this);
    return takeAll ? 1 : GUI::Control::HandleMessage(message);
  }

  bool takeAll = false;
  std::function<void(Probe*)> onOffer;
  std::vector<gui_message> offered;

 private:
  int* deletions_;
};

// Every GUI test starts and ends with an empty root.
class GuiTest : public testing::Test {
 protected:
  void SetUp() override { pGUIHandler.Reset(); }
  void TearDown() override { pGUIHandler.Reset(); }
};

}  // namespace guitest
