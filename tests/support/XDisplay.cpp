/*
 * Plays the user and the observer for a program on an X display: it finds the program's window by
 * process id, sends it input, and captures its pixels. Input goes two ways. SendKey, SendButton
 * and SendMotion address synthetic events to a given window with XSendEvent, while the pointer,
 * button and key methods built on XTest act on the server's own input state, so the server picks
 * the receiving window. The methods need an open display, which the constructor leaves null when
 * it cannot connect.
 */
#include "support/XDisplay.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <cstdlib>

#include "support/Screenshot.h"

namespace {
// The program may end, and its window go, between finding the window and sending to it.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The fields that every key and pointer event of X has.
template <typename Event>
void Address(Event& event, int type, Display* display, Window window, Time time) {
  // Key, button and motion events are separate Xlib structs that share these field names, hence
  // the template. Fields not set here keep the zero of the caller's initialization.
  event.type = type;
  event.display = display;
  event.window = window;
  event.root = DefaultRootWindow(display);
  event.time = time;
  event.same_screen = True;
}
}  // namespace

XDisplay::XDisplay() : display_(nullptr) {
  // The handler is process-wide and replaces Xlib's default one, which would end the test program
  // on the first error.
  XSetErrorHandler(IgnoreErrors);
  if (!getenv("DISPLAY")) return;
  // A display busy with many test programs starting at once may refuse a connection for a moment.
  for (int attempt = 0; attempt < 50 && !display_; ++attempt) {
    // With 50 attempts and 100 ms between them, this gives up after about five seconds.
    display_ = XOpenDisplay(nullptr);
    if (!display_) usleep(100 * 1000);
  }
}

XDisplay::~XDisplay() {
  if (display_) XCloseDisplay(display_);
}

std::string XDisplay::Title(Window window) {
  char* name = nullptr;
  std::string title;
  // The name belongs to Xlib, so it is copied before being freed.
  if (XFetchName(display_, window, &name) && name) title = name;
  if (name) XFree(name);
  return title;
}

pid_t XDisplay::OwnerOf(Window window) {
  Atom type;
  int format;
  unsigned long count, left;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  Atom property = XInternAtom(display_, "_NET_WM_PID", False);
  // Asks for one 32-bit item of the property; a window without it yields pid 0.
  if (XGetWindowProperty(display_, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data) ==
          Success &&
      data && count == 1 && format == 32) {
    // Xlib hands out format 32 data as an array of long, even where long has 64 bits, so it must
    // be read through that type.
    pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return pid;
}

bool XDisplay::IsShown(Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

bool XDisplay::Size(Window window, int& width, int& height) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

Window XDisplay::Search(Window parent, pid_t pid) {
  Window root, parentOfParent, *children = nullptr;
  unsigned count = 0;
  // Zero means no window, both here and when the search finds nothing.
  if (!XQueryTree(display_, parent, &root, &parentOfParent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    // Depth first: a child is tested before its own descendants, and the loop stops at the first
    // match. The search has to go down because a window manager may wrap a program's window in a
    // frame of its own.
    found = OwnerOf(children[i]) == pid ? children[i] : Search(children[i], pid);
  }
  if (children) XFree(children);
  return found;
}

Window XDisplay::FindWindowOf(pid_t pid) { return Search(DefaultRootWindow(display_), pid); }

void XDisplay::SendKey(Window window, KeySym key, bool press, unsigned state) {
  XEvent event{};
  // Each event advances the clock by 10 ms, so the program sees strictly later timestamps within a
  // chord or a click.
  Address(event.xkey, press ? KeyPress : KeyRelease, display_, window, time_ += 10);
  event.xkey.state = state;
  event.xkey.keycode = XKeysymToKeycode(display_, key);
  XSendEvent(display_, window, True, press ? KeyPressMask : KeyReleaseMask, &event);
}

void XDisplay::PressKey(Window window, KeySym key) {
  SendKey(window, key, true, 0);
  XFlush(display_);
}

void XDisplay::TypeKey(Window window, KeySym key) {
  SendKey(window, key, true, 0);
  SendKey(window, key, false, 0);
  XFlush(display_);
}

// Presses the modifiers in order, types the key, and releases them in reverse. Each event carries
// the modifiers held before it, as real X events do: for Control and Shift with a key, Control
// goes down with state 0, Shift with ControlMask, and the key with both masks.
void XDisplay::Chord(Window window, const std::vector<KeySym>& modifiers, KeySym key) {
  auto mask = [](KeySym modifier) -> unsigned {
    if (modifier == XK_Shift_L || modifier == XK_Shift_R) return ShiftMask;
    if (modifier == XK_Control_L || modifier == XK_Control_R) return ControlMask;
    if (modifier == XK_Alt_L || modifier == XK_Alt_R) return Mod1Mask;
    return 0;
  };
  unsigned state = 0;
  for (KeySym modifier : modifiers) {
    SendKey(window, modifier, true, state);
    state |= mask(modifier);
  }
  SendKey(window, key, true, state);
  SendKey(window, key, false, state);
  for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
    state &= ~mask(*modifier);
    // The modifier being released still counts as held in its own release event, so its bit is
    // added back for this call only.
    SendKey(window, *modifier, false, state | mask(*modifier));
  }
  XFlush(display_);
}

void XDisplay::SendButton(Window window, int x, int y, bool press) {
  XEvent event{};
  Address(event.xbutton, press ? ButtonPress : ButtonRelease, display_, window, time_ += 10);
  event.xbutton.x = x;
  event.xbutton.y = y;
  // X reports the buttons as they were before the event, so button 1 shows in the state of its
  // release but not of its press.
  event.xbutton.state = press ? 0 : Button1Mask;
  event.xbutton.button = Button1;
  XSendEvent(display_, window, True, press ? ButtonPressMask : ButtonReleaseMask, &event);
}

// Goes down one child at a time until no child lies under the point, and rewrites x and y to be
// relative to the window returned.
Window XDisplay::Innermost(Window window, int& x, int& y) {
  for (;;) {
    Window child = 0, unused = 0;
    int childX = 0, childY = 0;
    if (!XTranslateCoordinates(display_, window, window, x, y, &childX, &childY, &child) || !child) return window;
    // The first call only names the child, as its source and target are the same window; this one
    // converts the point into that child's coordinates.
    XTranslateCoordinates(display_, window, child, x, y, &childX, &childY, &unused);
    window = child;
    x = childX;
    y = childY;
  }
}

void XDisplay::SendMotion(Window window, int x, int y) {
  XEvent motion{};
  Address(motion.xmotion, MotionNotify, display_, window, time_ += 10);
  motion.xmotion.x = x;
  motion.xmotion.y = y;
  XSendEvent(display_, window, True, PointerMotionMask, &motion);
}

void XDisplay::Type(Window window, const std::string& text) {
  for (const char c : text) {
    const KeySym key = static_cast<unsigned char>(c);  // printable ASCII keysyms are the characters
    const KeyCode code = XKeysymToKeycode(display_, key);
    // A character that its key gives only with Shift, as an upper-case letter or "!".
    const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != key;
    // Shift goes through Chord, so the program also sees the Shift key itself pressed and released
    // around the character.
    Chord(window, shifted ? std::vector<KeySym>{XK_Shift_L} : std::vector<KeySym>{}, key);
  }
}

void XDisplay::Click(Window window, int x, int y) {
  // The pointer's events go to the innermost window under it, which is the one that asks for
  // them: a program's drawing area may lie inside the window that the window manager sees.
  window = Innermost(window, x, y);
  // SDL takes a button's position from the pointer's last motion.
  SendMotion(window, x, y);
  SendButton(window, x, y, true);
  SendButton(window, x, y, false);
  XFlush(display_);
}

void XDisplay::MovePointer(Window window, int x, int y) {
  int screenX = 0, screenY = 0;
  Window child = 0;
  const Window root = DefaultRootWindow(display_);
  // XTest moves the pointer in screen coordinates, so the window's point is converted to the root
  // window first.
  XTranslateCoordinates(display_, window, root, x, y, &screenX, &screenY, &child);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), screenX, screenY, CurrentTime);
  // XSync waits until the server has handled the request, so a following button or key acts at the
  // new position.
  XSync(display_, False);
}

void XDisplay::PressButton(unsigned button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XSync(display_, False);
}

void XDisplay::ReleaseButton(unsigned button) {
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}

// The key stays down for the server until ReleaseKey is called with the same key.
void XDisplay::HoldKey(KeySym key) {
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), True, CurrentTime);
  XSync(display_, False);
}

void XDisplay::ReleaseKey(KeySym key) {
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), False, CurrentTime);
  XSync(display_, False);
}

void XDisplay::DoubleClick(Window window, int x, int y) {
  // Each click sends three events 10 ms apart, so the two presses are 30 ms apart by their
  // timestamps, however long the calls take.
  Click(window, x, y);
  Click(window, x, y);
}

bool XDisplay::Capture(Window window, Picture* picture) {
  int x = 0, y = 0;
  // Follows the window at the top left corner, so a drawing area that starts there is captured
  // instead of the window around it.
  window = Innermost(window, x, y);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return false;
  XImage* image = XGetImage(display_, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                            ZPixmap);
  if (!image) return false;
  picture->width = attributes.width;
  picture->height = attributes.height;
  // Rows are packed without padding, three bytes a pixel, which is why SaveScreenshot passes width
  // * 3 as the stride.
  picture->rgb.resize(size_t(attributes.width) * size_t(attributes.height) * 3);
  uint8_t* out = picture->rgb.data();
  for (int row = 0; row < attributes.height; ++row) {
    for (int column = 0; column < attributes.width; ++column) {
      // Each channel is cut out by its mask and shifted down by the mask's trailing zeros: with a
      // red mask of 0xFF0000, the pixel 0x336699 gives 0x33. This takes channels of eight bits.
      const unsigned long pixel = XGetPixel(image, column, row);
      *out++ = uint8_t((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
      *out++ = uint8_t((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
      *out++ = uint8_t((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
    }
  }
  // Frees the pixel data along with the image.
  XDestroyImage(image);
  return true;
}

bool XDisplay::SaveScreenshot(Window window, const std::string& name) {
  Picture picture;
  return Capture(window, &picture) &&
         testsupport::SaveScreenshot(name, picture.width, picture.height, picture.rgb.data(), picture.width * 3);
}

// Asks the program to close by the window manager protocol, as a close button does, so it can run
// its own shutdown.
void XDisplay::Close(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  // Format 32 makes the receiver read the data as longs, matching the l array filled below.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}
