// The natives of the program itself: the log, the connection, the world side, the light level,
// quitting, music and sound, and the one script timer.

#include "Game.h"
#include "Logger.h"
#include "csl/host/CSLHandler.h"
#include "csl/host/EventForwarders.h"
#include "csl/host/GameNatives.h"
#include "csl/host/NativeArgs.h"
#include "gui/GUIHandler.h"
#include "net/ClientLifetime.h"
#include "sound/SoundMix.h"

namespace {

constexpr int kDarkest = 31;

}  // namespace

ZString log(ZCsl* csl) {
  pLog.WriteString("CSL | " + native::Text(csl, "text"));
  return native::None();
}

ZString quarn_connect(ZCsl*) {
  pGame.Connect(ForwardNetError);
  pCSLHandler.InstallNetHandlers();
  return native::None();
}

ZString quarn_disconnect(ZCsl*) {
  ReplaceClient(nullptr);
  return native::None();
}

// The caller of the script (a packet handler, a GUI handler, the timer) may still hold world
// objects: they are deleted by the main loop, not here.
ZString quarn_deinit(ZCsl*) {
  Game::Deferral deferral(pGame);
  pGame.DeInit();
  return native::None();
}

ZString quarn_init(ZCsl*) {
  Game::Deferral deferral(pGame);
  pGame.Init();
  return native::None();
}

ZString quarn_setlightlevel(ZCsl* csl) {
  const int32_t level = native::Int(csl, "level");
  Renderer* renderer = pGame.GetRenderer();
  if (level < 0 || level > kDarkest || !renderer) return native::Ok();
  renderer->SetLightLevel(float(kDarkest - level) / kDarkest);
  return native::Failed();  // "-1" says the level was set
}

ZString quarn_quit(ZCsl*) {
  pGUIHandler.SetQuitRequest(-1);
  return native::Failed();
}

ZString quarn_playmusic(ZCsl* csl) {
  if (!pSoundMix) return native::Failed();
  const int32_t volume = native::Count(csl) > 2 ? native::Int(csl, "volume") : 0;
  pSoundMix->PlayMusic(native::Int(csl, "id"), native::Int(csl, "format"), volume);
  return native::Ok();
}

ZString quarn_playsound(ZCsl* csl) {
  if (!pSoundMix) return native::Failed();
  pSoundMix->PlaySoundVolume(native::Int(csl, "id"), native::Int(csl, "volume"));
  return native::Ok();
}

ZString game_settimer(ZCsl* csl) {
  pGame.SetTimer(native::Text(csl, "func"), static_cast<uint32_t>(native::Int(csl, "time")));
  return native::Ok();
}
