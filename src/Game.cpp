/*
 * Loads and frees the game's data, builds the renderer and runs the per-frame step and drawing.
 * Init begins with DeInit and falls back to it on failure, so that a half-loaded world does not
 * stay behind. DeInit and FreeData move heap objects into the retired list, which is emptied at
 * once when no Deferral is alive and otherwise by the main loop. Callbacks of the lists, the
 * client and the GUI come back in through the global pGame.
 */
#include "Game.h"

#include <GL/gl.h>

#include "CommandLine.h"
#include "Config.h"
#include "Logger.h"
#include "MacroTable.h"
#include "SDLScreen.h"
#include "ScriptCall.h"
#include "Ticks.h"
#include "TimerFactory.h"
#include "gui/GUIHandler.h"
#include "gui/TextManager.h"
#include "loaders/ArtLoader.h"
#include "loaders/ClilocLoader.h"
#include "loaders/FontLoader.h"
#include "loaders/GroundTextures.h"
#include "loaders/GumpLoader.h"
#include "loaders/HueLoader.h"
#include "loaders/MapInfo.h"
#include "loaders/MultisLoader.h"
#include "loaders/SkillLoader.h"
#include "loaders/SpeechLoader.h"
#include "loaders/StaticModelLoader.h"
#include "loaders/TileDataBuffer.h"
#include "loaders/TileDataLoader.h"
#include "loaders/UOMap.h"
#include "loaders/VerdataLoader.h"
#include "net/ClientLifetime.h"
#include "net/NetworkState.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/MapBuffer.h"
#include "renderer/TextureBuffer.h"
#include "renderer/particles/ParticleHandler.h"
#include "renderer/particles/ParticleLoader.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/LightManager.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/MapBuffer3D.h"
#include "renderer/3d/Renderer3D.h"
#include "renderer/3d/WaterSineTable.h"

// The signed difference survives a wrap of the tick and shows a clock that went backwards as
// negative. A gap of 16 ms gives 0.016 s, 5000 ms is cut to 1 s, and 0 or less gives 0.001 s.
float GameTimeStep(uint32_t now, uint32_t previous) {
  float seconds = float(int32_t(now - previous)) * 0.001f;
  if (seconds > Game::kLongestTimeStep) return Game::kLongestTimeStep;
  if (seconds <= 0) return Game::kShortestTimeStep;
  return seconds;
}

void Game::Init() {
  DeInit();
  try {
    pLog.Write("SYS | Initializing Quarn....");
    LoadData(MULPATH);
    pCamera.Reset();
    pTextManager = new GUI::cTextManager();
    InitSinTable();
    // The hooks are installed before the renderer exists, which is why each of them tests
    // renderer_ first.
    ResetWorldLists();
    pLog.Write("    | -> loading particles");
    pParticleLoader.Load("xml/particles.xml");
    pLog.Write("    | -> renderer");
    renderer_ = std::make_unique<Renderer3D>();
    renderer_->Init();
    SetPosition(STARTX, STARTY, STARTZ);
    guiOnly_ = true;
  } catch (...) {
    DeInit();
    throw;
  }
}

void Game::DeInit() {
  pLog.Write("SYS | Deinitializing Quarn....");
  pParticleHandler.Clear();
  pParticleLoader.Clear();
  // The renderer shuts down while the world lists and the map buffer are still in place; the
  // object itself is retired further down.
  if (renderer_) renderer_->DeInit();
  pCamera.Reset();
  // Release empties the list but keeps its contents alive in the retired entry, so a caller
  // further up the stack can go on using an item it holds.
  retired_.emplace_back(std::make_shared<cDynamicObjectList::Items>(pDynamicObjectList.Release()));
  retired_.emplace_back(std::make_shared<cCharacterList::CharacterMap>(pCharacterList.Release()));
  FreeData();
  // The move leaves renderer_ null, and that is what stops Render and the list hooks until Init
  // builds another.
  retired_.emplace_back(std::shared_ptr<Renderer>(std::move(renderer_)));
  Retire(pTextManager);
  // Without a Deferral, FreeData has already emptied the retired list once, so this pass deletes
  // just the renderer and the text manager.
  if (deferDepth_ == 0) DeleteRetired();
}

void Game::ResetWorldLists() {
  pDynamicObjectList.Clear();
  pDynamicObjectList.SetCallbacks([](cDynamicObject* item) { pGame.OnAddDynamic(item); },
                                  [](cDynamicObject* item) { pGame.OnDeleteDynamic(item); });
  pCharacterList.Clear();
  pCharacterList.SetCallbacks([](cCharacter* character) { pGame.OnAddCharacter(character); },
                              [](cCharacter* character) { pGame.OnDeleteCharacter(character); });
}

void Game::OnAddDynamic(cDynamicObject* item) {
  if (renderer_) renderer_->OnAddDynamic(item);
}

void Game::OnDeleteDynamic(cDynamicObject* item) {
  if (renderer_) renderer_->OnDeleteDynamic(item);
}

void Game::OnAddCharacter(cCharacter* character) {
  if (renderer_) renderer_->OnAddCharacter(character);
}

void Game::OnDeleteCharacter(cCharacter* character) {
  if (renderer_) renderer_->OnDeleteCharacter(character);
}

// The inner block ends the proxy's life before the total is read, so that this run is part of the
// logged time. A step that throws skips its log line, so the last label logged is the step before
// it.
void Game::LoadStep(const char* label, const std::function<void()>& step) {
  CHiFreqTimer* timer = pTimerFactory.GetTimer(label);
  {
    CTimerProxy running(timer, true);  // flagged: the logged total is corrected for flagged starts
    step();
  }
  pLog.Write("%s : %s", label, pTimerFactory.FormatDuration(timer->GetTotal()).c_str());
}

// File names are joined to the path as it stands: "data/" gives "data/map0.mul", while "data"
// would give "datamap0.mul". The steps run immediately, so their lambdas may hold dataPath by
// reference.
void Game::LoadData(const std::string& dataPath) {
  LoadStep("    | -> mapinfo", [] { pMapInfoLoader.Init("xml/Maps.xml"); });
  LoadStep("    | -> map", [&] {
    delete pMapLoader;
    // Cleared between delete and new because the constructor may throw; Init's DeInit would
    // otherwise retire a pointer to an object already deleted.
    pMapLoader = nullptr;
    pMapLoader = new UOMapLoader(dataPath + "map0.mul", dataPath + "statics0.mul", dataPath + "staidx0.mul", 0);
    netCurrentMap = 0;  // so that the server's next change to the map of before is not skipped
  });
  LoadStep("    | -> ground textures",
           [&] { pGroundTextureLoader.Init(dataPath + "texmaps.mul", dataPath + "texidx.mul"); });
  LoadStep("    | -> arts", [&] { pArtLoader.Init(dataPath + "art.mul", dataPath + "artidx.mul"); });
  LoadStep("    | -> fonts", [&] { pFontLoader.Init(dataPath + "fonts.mul"); });
  LoadStep("    | -> hues", [&] { pHueLoader.Init(dataPath + "hues.mul"); });
  LoadStep("    | -> tiledata", [&] { pTileDataLoader.Init(dataPath + "tiledata.mul"); });
  LoadStep("    | -> gumps", [&] { pGumpLoader.Init(dataPath + "gumpart.mul", dataPath + "gumpidx.mul"); });
  LoadStep("    | -> skills", [&] { pSkillLoader.Init(dataPath + "skills.mul", dataPath + "Skills.idx"); });
  LoadStep("    | -> verdata", [&] { pVerdataLoader.Init(dataPath + "verdata.mul"); });
  LoadStep("    | -> map buffer", [] {
    delete pMapbuffer;
    pMapbuffer = new cMapbuffer3D();
  });
  LoadStep("    | -> tiledata buffer", [] { pTileDataBuffer.Reset(); });
  // A form test does without the 3D models, and pStaticShapes then keeps the null that FreeData
  // gave it.
  if (!pCommandLine.formTest) {
    LoadStep("    | -> 3D static models", [] {
      pStaticModelLoader.Init("./data/models.qxm");
      pStaticShapes = &pStaticModelLoader;
    });
  }
  if (USE_CLILOCS) LoadStep("    | -> clilocs", [&] { pClilocLoader.Init(dataPath); });
  LoadStep("    | -> multis", [&] {
    delete pMultisLoader;
    // Null while the constructor runs, for the same reason as the map loader above.
    pMultisLoader = nullptr;
    pMultisLoader = new cMultisLoader(dataPath + "multi.mul", dataPath + "multi.idx");
  });
  LoadStep("    | -> speech", [&] { pSpeechLoader.Init(dataPath); });
  LoadStep("    | -> macros", [] {
    delete pMacroTable;
    pMacroTable = new MacroTable();
    LoadMacros(*pMacroTable);
  });
}

void Game::FreeData() {
  Retire(pMapLoader);
  Retire(pMacroTable);
  pGroundTextureLoader.DeInit();
  pArtLoader.DeInit();
  pFontLoader.DeInit();
  pGumpLoader.DeInit();
  pHueLoader.DeInit();
  pTileDataLoader.DeInit();
  // The lights that the blocks' statics brought leave with them now: the buffer is deleted
  // later, when nothing uses it any more, and must not reach into the lights then.
  if (pMapbuffer) pMapbuffer->ReleaseLights();
  Retire(pMapbuffer);
  pTextureBuffer.Reset();
  pTileDataBuffer.Reset();
  pVerdataLoader.DeInit();
  pSkillLoader.DeInit();
  // The pointer into the model loader goes before the models do, so that no lookup reaches a
  // loader already emptied.
  pStaticShapes = nullptr;
  pStaticModelLoader.DeInit();
  // The items and the blocks took their lights with them; none may outlive the models.
  pLightManager.Clear();
  pClilocLoader.DeInit();
  pMapInfoLoader.DeInit();
  Retire(pMultisLoader);
  if (deferDepth_ == 0) DeleteRetired();
}

// Comparing by signed difference keeps the order across a wrap: set at 0xFFFFFFF0 with a delay of
// 32, the timer is due at 16. At 0xFFFFFFFF the difference is -17 and it waits; at 16 it is 0 and
// it fires.
void Game::RunTimer(uint32_t now) {
  // The function alone tells whether a timer is set: the due tick may wrap round to any value.
  if (timerFunction_.empty() || int32_t(now - timerDue_) < 0) return;
  // Cleared before the call, so that a function that sets the timer again keeps its new one.
  std::string function;
  function.swap(timerFunction_);
  timerDue_ = 0;
  pScriptCall(function, {});
}

void Game::Handle() {
  uint32_t now = GetTicks();
  // The timer's script may free or restart the world, so it runs before the step touches the
  // lists, and renderer_ is tested only afterwards.
  RunTimer(now);
  // The first step measures from tick 0 and so spans the whole start-up; the upper bound keeps it
  // to one second.
  timeStep_ = GameTimeStep(now, lastStepTick_);
  lastStepTick_ = now;
  pGUIHandler.ProcessMessages();
  pCharacterList.Handle(timeStep_);
  if (!guiOnly_) {
    pParticleHandler.Update();
    pLightManager.Update(now);
    // Leaving an area frees its blocks one per frame, so that it never stalls a frame.
    if (renderer_) GetMapbuffer()->FreeBuffer(renderer_->GetViewDistance() + 2);
  }
  if (walkDown_) WalkTowardCursor();
}

void Game::Render() {
  if (!renderer_) return;
  if (!guiOnly_) {
    // The dragged item is drawn in the world only while it is not drawn at the mouse.
    if (draggedSerial_ != 0) {
      // Set again on each frame, so the preview follows the picked cell as the mouse moves.
      if (overWorld_) {
        renderer_->SetPreview(draggedArt_, pickedX_, pickedY_, pickedZ_);
      } else {
        renderer_->SetPreview(0, 0, 0, 0);
      }
    }
    // In world mode the renderer draws the GUI as well, so the clearing, drawing and presenting
    // below serve GUI-only mode alone.
    renderer_->RenderScene();
    return;
  }
  // Without a ready screen the GUI's Draw still runs, but no GL call is made here and nothing is
  // presented.
  if (ScreenReady()) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  pGUIHandler.Draw();
  if (ScreenReady()) pSDLScreen->Present();
}

// Splits a cell into its block of 8 by 8 and a negated offset within it: x 1323 gives block 165
// and offset -3, and z 10 gives -10.
void Game::SetPosition(int x, int y, int z) {
  // C++ division truncates toward zero and its remainder takes the dividend's sign, as wanted.
  pCamera.blockX = x / 8;
  pCamera.blockY = y / 8;
  pCamera.offsetX = float(-(x % 8));
  pCamera.offsetY = float(-(y % 8));
  pCamera.offsetZ = -float(z);
  pCamera.changed = true;
}

void Game::SetTimer(const std::string& function, uint32_t delay) {
  timerFunction_ = function;
  // The sum may wrap, which RunTimer allows for, but a delay above 2^31 ms would count as already
  // due.
  timerDue_ = GetTicks() + delay;
}

void Game::Connect(cClient::ErrorCallback onError) {
  // The old client goes first, so that the new one does not log in beside it.
  ReplaceClient(nullptr);
  auto* client = new cClient(onError);
  // This handler is the way out of GUI-only mode.
  client->OnStartGame = [] { pGame.OnEnterWorld(); };
  client->OnPlayerPosition = [](int x, int y, int z) { pGame.OnSetPosition(x, y, z); };
  client->OnDragReject = [] { pGame.OnDragCancel(); };
  client->OnTargetCursor = [](uint32_t cursor, int type) { pGame.OnTargetRequest(cursor, type); };
  // The client is put into use only now, with its handlers set, so that the first poll already
  // finds them.
  ReplaceClient(client);
  // The GUI hands serials over as signed numbers and the game keeps them unsigned; the cast
  // preserves the bits, so -1 arrives as 0xFFFFFFFF.
  pGUIHandler.SetItemDragCallback([](int32_t serial, uint16_t model) { pGame.OnGumpItemDrag(uint32_t(serial), model); });
  pGUIHandler.SetItemClickCallback(
      [](int32_t serial, int32_t isDouble) { pGame.OnGuiObjectClick(uint32_t(serial), isDouble != 0); });
  // Either kind of pending target, object or ground, counts as a target cursor.
  pGUIHandler.SetTargetCursorQuery([] { return pGame.GetTargetMode() != 0; });
}

