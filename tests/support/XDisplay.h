#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// A connection to the test display that acts as the user of a window: it finds the window of a
// process and sends it real X events, the way a keyboard or a window manager would.
class XDisplay {
 public:
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool IsOpen() const { return display_ != nullptr; }
  // The top-level window that the process made, or 0 while there is none.
  Window FindWindowOf(pid_t pid);
  std::string Title(Window window);
  // Whether the window is mapped and can be seen, as it is once its video mode is set.
  bool IsShown(Window window);
  bool Size(Window window, int& width, int& height);
  // A key pressed and held down.
  void PressKey(Window window, KeySym key);
  // A key pressed and let go again, as a person types it.
  void TypeKey(Window window, KeySym key);
  // Presses the modifier keys in order, then the key, and releases them all in reverse, as a
  // hand on the keyboard does.
  void Chord(Window window, const std::vector<KeySym>& modifiers, KeySym key);
  // Types a text of printable ASCII characters, with Shift held for those that need it.
  void Type(Window window, const std::string& text);
  // A left click at a point of the window: the pointer moves there, then its button is pressed
  // and let go.
  void Click(Window window, int x, int y);
  // The pointer and the keyboard as a user works them, through the X server's XTest extension:
  // the server itself moves the pointer and keeps the button and modifier state, and reports
  // them to the window under the pointer, or to the window that holds the pointer grab. Points
  // are in the window's coordinates. Each call returns once the server has acted on it.
  void MovePointer(Window window, int x, int y);
  // Button 1 left, 2 middle, 3 right.
  void PressButton(unsigned button);
  void ReleaseButton(unsigned button);
  void HoldKey(KeySym key);
  void ReleaseKey(KeySym key);
  // Two such clicks at once, which the program sees as a double click.
  void DoubleClick(Window window, int x, int y);
  // What the window shows now, three bytes a pixel row by row from the top; false when it cannot
  // be read.
  struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
  };
  bool Capture(Window window, Picture* picture);
  // What the window shows now, as build/screenshots/NAME.png; false when it cannot be read or
  // written.
  bool SaveScreenshot(Window window, const std::string& name);
  // What the window manager sends when the user closes the window.
  void Close(Window window);

 private:
  Window Search(Window parent, pid_t pid);
  pid_t OwnerOf(Window window);
  // One press or release; `state` is the modifier mask that X reports with it.
  void SendKey(Window window, KeySym key, bool press, unsigned state);
  void SendButton(Window window, int x, int y, bool press);
  void SendMotion(Window window, int x, int y);
  // The innermost window under the point, and the point in its coordinates.
  Window Innermost(Window window, int& x, int& y);

  Display* display_;
  // The time of the last event sent: SDL takes a release and a press of one key at the same
  // time for a key repeat.
  Time time_ = 1000;
};
