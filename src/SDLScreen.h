#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>

// The program's one window: SDL's video subsystem, an OpenGL context with the fixed state that
// all drawing relies on, the perspective projection, the TrueType fonts by id and the frame
// rate in the caption. When the window cannot be opened the object still exists but is not
// ready, and its drawing operations do nothing.
class SDLScreen {
 public:
  // Opens the window of WIDTH x HEIGHT x BPP and sets up OpenGL.
  SDLScreen();
  virtual ~SDLScreen();
  SDLScreen(const SDLScreen&) = delete;
  SDLScreen& operator=(const SDLScreen&) = delete;

  // 1 when the window is open, -1 when there is no video; a mode or key repeat that cannot be
  // set ends the process.
  int Init(int width, int height, int depth);
  int InitGL();
  int Resize(int width, int height);
  void SetPerspective();
  // Counts one drawn frame; about once a second the caption shows the frames of that second.
  void ShowFps();
  // The end of every frame: ShowFps, then waits for OpenGL to finish and shows the back buffer.
  void Present();

  // Opens a font under an id, replacing the font of that id; a file that cannot be opened
  // leaves the id without a font.
  void RegisterFont(int id, const std::string& file, int size, uint16_t hue);
  // Closes the font of that id, if there is one.
  void UnregisterFont(int id);
  void ClearFonts();
  // The font of that id, or null.
  TTF_Font* GetFont(int id) const;
  // The hue a font was registered with, 0 when none.
  uint16_t GetFontHue(int id) const;

  bool IsReady() const { return surface_ != nullptr; }
  float GetAspect() const { return aspect_; }
  uint8_t GetDrawAlpha() const { return drawAlpha_; }
  float GetDrawIntensity() const { return drawIntensity_; }

 private:
  const SDL_VideoInfo* videoInfo_ = nullptr;
  float aspect_ = 1;
  std::map<int, TTF_Font*> fonts_;
  std::map<int, uint16_t> fontHues_;
  uint8_t drawAlpha_ = 255;
  float drawIntensity_ = 1.0f;
  SDL_Surface* surface_ = nullptr;
  Uint32 videoFlags_ = 0;
  int frames_ = 0;
  uint32_t lastCaptionTick_ = 0;
};

extern SDLScreen* pSDLScreen;

// Whether the program's window exists and is ready to draw in.
inline bool ScreenReady() { return pSDLScreen && pSDLScreen->IsReady(); }
