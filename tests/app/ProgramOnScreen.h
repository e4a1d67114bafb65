#pragma once

// Google Test before Xlib, whose macros (None, Bool, ...) would rename its names.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuarnProcess.h"
#include "support/ScratchDir.h"
#include "support/XDisplay.h"
// Xlib names a type Status by a macro, which would rename the test shard's status record.
#undef Status

// The built program in a folder of its own with the demo world, the scripts and the message
// catalogues, on the test display, driven as a player drives it: keys and clicks go through the
// X server to its window.
class ProgramOnScreen : public testing::Test {
 protected:
  struct Point {
    int x = 0, y = 0;
  };
  // Where the question window of ask.xml (300 x 140) stands: in the middle of a 640 x 480 screen.
  static constexpr int kAskLeft = 170, kAskTop = 170;

  // The middle of a named control of one of the program's forms, for the form at (left, top).
  static Point FormControl(const std::string& form, const std::string& name, int left = 0, int top = 0);
  static bool Within(std::chrono::seconds bound, const std::function<bool()>& done);

  void SetUp() override;
  // The settings: the server on 127.0.0.1 at the port, no music and no sound.
  void WriteConfig(uint16_t port);
  void Start();

  size_t Count(const std::string& line) const;
  // Waits until the program has logged the line `times` times, and for the frame after it.
  void WaitFor(const std::string& line, size_t times = 1);
  void Click(const Point& point) { x_.Click(window_, point.x, point.y); }
  void Shoot(const std::string& name) { EXPECT_TRUE(x_.SaveScreenshot(window_, name)); }
  XDisplay::Picture Picture();
  // How many pixels of the box differ between two pictures of the window by more than a trace.
  static int Changed(const XDisplay::Picture& before, const XDisplay::Picture& after, int left, int top, int right,
                     int bottom);
  // Waits until the box shows something else than in `before`: a window has opened or closed.
  void AwaitChange(const XDisplay::Picture& before, int left, int top, int right, int bottom);
  // The login screen's fields, filled as a player does, Tab between them and Enter at the end.
  void LogIn(const std::string& account, const std::string& password);
  // What no normal session logs: an event that the scripts do not handle, a script error.
  std::vector<std::string> Problems() const;
  // Escape in the world asks, and Quit in the question ends the program.
  void QuitThroughTheQuestion();

  testsupport::ScratchDir dir_;
  XDisplay x_;
  std::unique_ptr<QuarnProcess> program_;
  Window window_ = 0;
};
