/*
 * Opens the SDL window with its OpenGL context, keeps the projection in step with the window's
 * size, shows finished frames and holds the fonts. The constructor runs Init, Resize and InitGL in
 * that order, since the OpenGL calls need the context that the video mode creates. The surface
 * pointer doubles as the ready flag that the OpenGL and frame methods test first. Fonts and their
 * hues sit in two maps under the same ids and do not depend on that flag.
 */
#include "SDLScreen.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

#include "Config.h"
#include "Ticks.h"
#include "platform/Process.h"

namespace {
// Milliseconds: a held key repeats after half a second, then about 33 times a second. Each repeat
// arrives as another key-down event, so SDLEvent::HandleKey runs the key's macros again.
constexpr int kKeyRepeatDelay = 500;
constexpr int kKeyRepeatInterval = 30;
}  // namespace

SDLScreen::SDLScreen() {
  Init(WIDTH, HEIGHT, BPP);
  if (IsReady()) Resize(WIDTH, HEIGHT);
  InitGL();
}

SDLScreen::~SDLScreen() {
  surface_ = nullptr;  // SDL frees the video surface itself when video is shut down
  // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  ClearFonts();
  if (TTF_WasInit()) TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SDLScreen::Init(int width, int height, int depth) {
  // Returning here or below leaves the surface null, which makes the object not ready instead of
  // ending the process.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return -1;
  videoInfo_ = SDL_GetVideoInfo();
  if (!videoInfo_) {
    fprintf(stderr, "Video query failed: %s", SDL_GetError());
    return -1;
  }

  videoFlags_ = SDL_OPENGL | SDL_HWPALETTE;
  if (FULLSCREEN) videoFlags_ |= SDL_FULLSCREEN;
  if (videoInfo_->hw_available) videoFlags_ |= SDL_HWSURFACE;
  // SDL applies these attributes when it creates the context, so they must be set before
  // SDL_SetVideoMode.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, ZBUFFER_SIZE);
  SDL_WM_SetCaption("Quarn", "Quarn");

  surface_ = SDL_SetVideoMode(width, height, depth, videoFlags_);
  if (!surface_) {
    fprintf(stderr, "Video mode set failed: %s\n", SDL_GetError());
    Platform::EndProcess(1);
  }
  if (SDL_EnableKeyRepeat(kKeyRepeatDelay, kKeyRepeatInterval) < 0) {
    fprintf(stderr, "Setting keyboard repeat failed: %s\n", SDL_GetError());
    Platform::EndProcess(1);
  }
  // Not fatal: the window works without fonts, and RegisterFont then reports each font it cannot
  // open.
  if (TTF_Init() < 0) fprintf(stderr, "TTF Initialisation failed: %s\n", TTF_GetError());
  SDL_EnableUNICODE(1);  // the GUI needs the characters typed, not only the keys
  if (CURSOR == 1) SDL_ShowCursor(SDL_DISABLE);  // the GUI draws its own
  return 1;
}

int SDLScreen::InitGL() {
  if (!IsReady()) return 1;
  glClearColor(0, 0, 0, 0);
  glEnable(GL_CULL_FACE);
  glClearDepth(1.0);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glMatrixMode(GL_PROJECTION);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_FOG);
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  // The fog's range is set by the renderer every frame, its colour by the network client.
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogf(GL_FOG_DENSITY, 0.45f);
  glHint(GL_FOG_HINT, GL_DONT_CARE);
  glMatrixMode(GL_MODELVIEW);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  // Fragments with an alpha of 0.9 or less are discarded before blending, so translucent drawing
  // has to change or disable this test.
  glAlphaFunc(GL_GREATER, 0.9f);
  glEnable(GL_ALPHA_TEST);
  return 1;
}

int SDLScreen::Resize(int width, int height) {
  if (!IsReady()) return 1;
  // Keeps the division below from dividing by zero: 800 x 0 is treated as 800 x 1.
  if (height == 0) height = 1;
  aspect_ = static_cast<float>(width) / static_cast<float>(height);
  glViewport(0, 0, width, height);
  SetPerspective();
  return 1;
}

void SDLScreen::SetPerspective() {
  if (!IsReady()) return;
  glMatrixMode(GL_PROJECTION);
  // gluPerspective multiplies the current matrix, so without this reset repeated calls would pile
  // up. The method leaves the model-view matrix selected and reset.
  glLoadIdentity();
  gluPerspective(45.0, aspect_, 1.0, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void SDLScreen::ShowFps() {
  if (!IsReady()) return;
  ++frames_;
  // Unsigned differences: the counter wraps after 49.7 days and the caption keeps counting.
  const uint32_t now = GetTicks();
  // From tick 4294967000 to tick 800 after the wrap the difference is 296 + 800 = 1096, so the
  // caption is still due.
  if (now - lastCaptionTick_ > 1000) {
    lastCaptionTick_ = now;
    char caption[64];
    snprintf(caption, sizeof(caption), "Quarn, fps: %d", frames_);
    SDL_WM_SetCaption(caption, caption);
    frames_ = 0;
  }
}

void SDLScreen::Present() {
  if (!IsReady()) return;
  ShowFps();
  glFinish();
  SDL_GL_SwapBuffers();
}

void SDLScreen::RegisterFont(int id, const std::string& file, int size, uint16_t hue) {
  // The old font goes first, so a failed open leaves the id empty, not with its former font.
  UnregisterFont(id);
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  if (!font) {
    fprintf(stderr, "TTF Load failed: %s\n", TTF_GetError());
    return;
  }
  fonts_[id] = font;
  // ClearFonts empties just the font map, so a hue from an earlier font may still be held for this
  // id.
  fontHues_.erase(id);
  if (hue != 0) fontHues_[id] = hue;
}

void SDLScreen::UnregisterFont(int id) {
  auto old = fonts_.find(id);
  if (old == fonts_.end()) return;
  TTF_CloseFont(old->second);
  fonts_.erase(old);
  fontHues_.erase(id);
}

void SDLScreen::ClearFonts() {
  for (auto& [id, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
}

TTF_Font* SDLScreen::GetFont(int id) const {
  auto found = fonts_.find(id);
  return found == fonts_.end() ? nullptr : found->second;
}

uint16_t SDLScreen::GetFontHue(int id) const {
  auto found = fontHues_.find(id);
  return found == fontHues_.end() ? 0 : found->second;
}
