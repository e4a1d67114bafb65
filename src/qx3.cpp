// Quarn's entry: the banner, start-up, the frame loop and shut-down.

#include <SDL.h>
#include <SDL_net.h>

#include "CommandLine.h"
#include "Config.h"
#include "FatalErrors.h"
#include "FrameLoop.h"
#include "Game.h"
#include "Language.h"
#include "Logger.h"
#include "SDLEvent.h"
#include "SDLScreen.h"
#include "csl/host/CSLHandler.h"
#include "csl/host/MainScript.h"
#include "gui/GUIHandler.h"
#include "net/ClientLifetime.h"
#include "sound/MusicList.h"
#include "sound/SoundMix.h"

namespace {

// Written before any setting is read, so these lines always go to standard error.
void WriteBanner() {
  pLog.Write("Quarn %s - a 3D client for tile-based online role-playing games, by the Quarn developers",
             QUARN_VERSION);
  pLog.Write("This program is free software: you may pass it on and change it under the terms of its licence.");
  pLog.Write("It comes with ABSOLUTELY NO WARRANTY.");
}

void LoadMainScript() {
  const std::string path = MainScriptPath(SCRIPTS_PATH);
  pLog.WriteString(path);
  pCSLHandler.LoadScript(path.c_str());
}

// The music list is made also when the device failed: scripts may still ask for music.
void StartAudio() {
  if (!MUSIC && !SOUND) return;
  pSoundMix = new SoundMix();
  pSoundMix->Init();
  pMusicList = new cMusicList();
  if (MUSIC) pSoundMix->PlayMusic(8, MP3, MUSICVOLUME);
}

void StartUp(int argc, char** argv) {
  if (!Config::Load()) pLog.Write("Unable to load configuration file - Using defaults ");
  ParseCommandLine(argc, argv);
  SetLanguage(CLILOC_LANGUAGE);
  SDL_Init(0);
  if (SDLNet_Init() < 0) pLog.Write("could not initialize SDLNet; throwing error...\n");
  pSDLScreen = new SDLScreen();
  pSDLEvent = new SDLEvent();
  Config::RegisterFonts();
  StartAudio();
  pCSLHandler.Init();
  pCSLHandler.RegisterNatives();
  if (!pCommandLine.formTest) LoadMainScript();
  pGame.Init();
  if (pCommandLine.formTest) {
    pCSLHandler.ExecuteFunction("gui_loadform", "0", "0", pCommandLine.formFile.c_str());
  } else {
    pCSLHandler.ExecuteFunction(pCommandLine.startFunction.c_str());
  }
}

void ShutDown() {
  ReplaceClient(nullptr);
  pGame.DeInit();
  // The controls, their textures and the cached gumps go while the GL context still exists.
  pGUIHandler.Reset();
  delete pSoundMix;
  pSoundMix = nullptr;
  delete pSDLEvent;
  pSDLEvent = nullptr;
  delete pSDLScreen;
  pSDLScreen = nullptr;
  SDLNet_Quit();
  SDL_Quit();
  delete pMusicList;
  pMusicList = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  WriteBanner();
  return RunGuarded([&] {
    StartUp(argc, argv);
    RunFrameLoop();
    ShutDown();
    return 0;
  });
}
