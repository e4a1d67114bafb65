// Every process-lifetime object of the program, defined here in the order start-up needs
// them. C++ orders construction only inside one translation unit, so keeping them together
// makes construction run top to bottom and destruction in exact reverse. Constructors of
// these objects touch no other global.

#include "CommandLine.h"
#include "Config.h"
#include "ExitStep.h"
#include "Game.h"
#include "KeyboardState.h"
#include "Logger.h"
#include "MacroTable.h"
#include "SDLEvent.h"
#include "SDLScreen.h"
#include "ScriptCall.h"
#include "Ticks.h"
#include "TimerFactory.h"
#include "csl/host/CSLHandler.h"
#include "granny/GrannyBoneRegistry.h"
#include "granny/GrannyTextures.h"
#include "gui/ControlNames.h"
#include "gui/GUIHandler.h"
#include "gui/GumpCache.h"
#include "gui/ScriptControls.h"
#include "gui/TextElement.h"
#include "gui/TextManager.h"
#include "loaders/ArtLoader.h"
#include "loaders/ClilocLoader.h"
#include "loaders/FontLoader.h"
#include "loaders/GroundTextures.h"
#include "loaders/GumpLoader.h"
#include "loaders/HueLoader.h"
#include "loaders/MapInfo.h"
#include "loaders/MapLoader.h"
#include "loaders/MultisLoader.h"
#include "loaders/SkillLoader.h"
#include "loaders/SpeechLoader.h"
#include "loaders/StaticModelLoader.h"
#include "loaders/TileDataBuffer.h"
#include "loaders/TileDataLoader.h"
#include "loaders/VerdataLoader.h"
#include "net/NetworkState.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/Frustum.h"
#include "renderer/3d/LightManager.h"
#include "renderer/3d/SceneLighting.h"
#include "renderer/3d/SceneMaker.h"
#include "renderer/3d/SunCycle.h"
#include "renderer/3d/WaterClock.h"
#include "renderer/3d/StaticShape.h"
#include "renderer/3d/WaterSineTable.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/MapBuffer.h"
#include "renderer/TextureBuffer.h"
#include "renderer/particles/ParticleHandler.h"
#include "renderer/particles/ParticleLoader.h"
#include "sound/MusicList.h"
#include "sound/SoundMix.h"

// 1. The settings with their defaults, the font list and the key table.
int WIDTH = 640;
int HEIGHT = 480;
int BPP = 16;
int CURSOR = 1;
int PERSPECTIVE = 0;
int FULLSCREEN = 0;
int ROOF_FADE_TIME = 2000;
int ROOF_FADE_ALPHA = 1;
int ZBUFFER_SIZE = 16;
int MAXZOOM = 10;
int MAXANGLE = 75;
int VIEWDISTANCE = 8;
int BRIGHTNESS = 5;
int ANIMATION_SMOOTHNESS = 25;
int STARTX = 1500;
int STARTY = 1000;
int STARTZ = 0;
int POPUP_MENU = 1;
int AOS = 1;
int USE_CLILOCS = 1;
int SPEECH_HUE = 100;
int AOSTOOLTIPS = 0;
int PORT = 2593;
int IS_SPHERE = 0;
int IS_SPHERE55R = 0;
int IS_POL = 0;
int IS_RUNUO = 1;
int IS_UOX3 = 0;
int CLIENT_KEY = 1;
int MUSIC = 1;
int SOUND = 1;
int FREQUENCY = 22050;
int STEREO = 1;
int CHUNKSIZE = 1024;
int MUSICVOLUME = 60;
int SOUNDVOLUME = 80;
int MP3 = 1;
int FOOTSTEPS = 0;
int MOUSEOVER_TIMER = 500;
std::string SERVER = "localhost";
std::string LOGIN = "account";
std::string PASSWORD = "";
std::string MULPATH = "";
std::string CLIENT_IDENTIFICATION = "4.0.10a";
std::string CLILOC_LANGUAGE = "enu";
std::string CHARSET = "ascii";
std::string SCRIPTS_PATH = "root";
std::vector<FontDefinition> FONTSET;
const ConfigEntry pConfigTable[] = {
    {"GFX", ConfigEntry::Section, nullptr, nullptr},
    {"WIDTH", ConfigEntry::Integer, &WIDTH, nullptr},
    {"HEIGHT", ConfigEntry::Integer, &HEIGHT, nullptr},
    {"BPP", ConfigEntry::Integer, &BPP, nullptr},
    {"CURSOR", ConfigEntry::Integer, &CURSOR, nullptr},
    {"PERSPECTIVE", ConfigEntry::Integer, &PERSPECTIVE, nullptr},
    {"FULLSCREEN", ConfigEntry::Integer, &FULLSCREEN, nullptr},
    {"ROOF_FADE_TIME", ConfigEntry::Integer, &ROOF_FADE_TIME, nullptr},
    {"ROOF_FADE_ALPHA", ConfigEntry::Integer, &ROOF_FADE_ALPHA, nullptr},
    {"ZBUFFER_SIZE", ConfigEntry::Integer, &ZBUFFER_SIZE, nullptr},
    {"MAXZOOM", ConfigEntry::Integer, &MAXZOOM, nullptr},
    {"MAXANGLE", ConfigEntry::Integer, &MAXANGLE, nullptr},
    {"VIEWDISTANCE", ConfigEntry::Integer, &VIEWDISTANCE, nullptr},
    {"BRIGHTNESS", ConfigEntry::Integer, &BRIGHTNESS, nullptr},
    {"ANIMATION_SMOOTHNESS", ConfigEntry::Integer, &ANIMATION_SMOOTHNESS, nullptr},
    {"UO", ConfigEntry::Section, nullptr, nullptr},
    {"STARTX", ConfigEntry::Integer, &STARTX, nullptr},
    {"STARTY", ConfigEntry::Integer, &STARTY, nullptr},
    {"STARTZ", ConfigEntry::Integer, &STARTZ, nullptr},
    {"MULPATH", ConfigEntry::Text, nullptr, &MULPATH},
    {"POPUP_MENU", ConfigEntry::Integer, &POPUP_MENU, nullptr},
    {"AOS", ConfigEntry::Integer, &AOS, nullptr},
    {"CLIENT_IDENTIFICATION", ConfigEntry::Text, nullptr, &CLIENT_IDENTIFICATION},
    {"USE_CLILOCS", ConfigEntry::Integer, &USE_CLILOCS, nullptr},
    {"CLILOC_LANGUAGE", ConfigEntry::Text, nullptr, &CLILOC_LANGUAGE},
    {"SPEECH_HUE", ConfigEntry::Integer, &SPEECH_HUE, nullptr},
    {"CHARSET", ConfigEntry::Text, nullptr, &CHARSET},
    {"AOSTOOLTIPS", ConfigEntry::Integer, &AOSTOOLTIPS, nullptr},
    {"NET", ConfigEntry::Section, nullptr, nullptr},
    {"PORT", ConfigEntry::Integer, &PORT, nullptr},
    {"SERVER", ConfigEntry::Text, nullptr, &SERVER},
    {"LOGIN", ConfigEntry::Text, nullptr, &LOGIN},
    {"PASSWORD", ConfigEntry::Text, nullptr, &PASSWORD},
    {"IS_SPHERE", ConfigEntry::Integer, &IS_SPHERE, nullptr},
    {"IS_SPHERE55R", ConfigEntry::Integer, &IS_SPHERE55R, nullptr},
    {"IS_POL", ConfigEntry::Integer, &IS_POL, nullptr},
    {"IS_RUNUO", ConfigEntry::Integer, &IS_RUNUO, nullptr},
    {"IS_UOX3", ConfigEntry::Integer, &IS_UOX3, nullptr},
    {"CLIENT_KEY", ConfigEntry::Integer, &CLIENT_KEY, nullptr},
    {"SOUND", ConfigEntry::Section, nullptr, nullptr},
    {"MUSIC", ConfigEntry::Integer, &MUSIC, nullptr},
    {"SOUND", ConfigEntry::Integer, &SOUND, nullptr},
    {"FREQUENCY", ConfigEntry::Integer, &FREQUENCY, nullptr},
    {"STEREO", ConfigEntry::Integer, &STEREO, nullptr},
    {"CHUNKSIZE", ConfigEntry::Integer, &CHUNKSIZE, nullptr},
    {"MUSICVOLUME", ConfigEntry::Integer, &MUSICVOLUME, nullptr},
    {"SOUNDVOLUME", ConfigEntry::Integer, &SOUNDVOLUME, nullptr},
    {"MP3", ConfigEntry::Integer, &MP3, nullptr},
    {"FOOTSTEPS", ConfigEntry::Integer, &FOOTSTEPS, nullptr},
    {"QUARN", ConfigEntry::Section, nullptr, nullptr},
    {"SCRIPTS_PATH", ConfigEntry::Text, nullptr, &SCRIPTS_PATH},
    {"MOUSEOVER_TIMER", ConfigEntry::Integer, &MOUSEOVER_TIMER, nullptr},
    {"", ConfigEntry::End, nullptr, nullptr},
};
// 2. The control-name registry.
GUI::ControlNames pControlNames;
// 3. The script host and its module name.
CSLHandler pCSLHandler;
// 4. The logger.
Logger pLog;
// 5. The game object; at the end, the map loader and the multi table it made, when still set.
Game pGame;
ExitStep pGameDataExit([] {
  delete pMapLoader;
  pMapLoader = nullptr;
  delete pMultisLoader;
  pMultisLoader = nullptr;
});
// 6. The GUI root and the gump texture cache.
GUIHandler pGUIHandler;
GUI::GumpCache pGumpCache;
// 7. The camera, the state it shares, the frustum planes and the water's sine table.
Camera pCamera;
bool cameraFirstPerson = false;
int cameraRoofCutting = 1;
bool cameraPitchLimited = false;
Frustum pFrustum;
WaterSineTable pWaterSineTable;
// 8. Characters, world items, lights, the map buffer pointer, particles, the scene batches,
//    the texture buffer.
cCharacterList pCharacterList;
cDynamicObjectList pDynamicObjectList;
cLightManager pLightManager;
cMapbuffer* pMapbuffer = nullptr;
ExitStep pMapbufferExit([] {
  delete pMapbuffer;
  pMapbuffer = nullptr;
});
cParticleHandler pParticleHandler;
cParticleLoader pParticleLoader;
SceneMaker pSceneMaker;
SceneLighting pSceneLighting;
SunCycle pSunCycle;
WaterClock pWaterClock;
TextureBuffer pTextureBuffer;
// 9. The bone-name registry, the animation-name and body-part tables.
cGrannyBoneRegistry GrannyBoneRegistry;
// 10. The corpse-equipment map and the script engine's trace target.
std::map<uint32_t, int> netCorpseEquipment;
// 11. The data-file loaders.
cMapInfoLoader pMapInfoLoader;
cGroundTextureLoader pGroundTextureLoader;
cArtLoader pArtLoader;
cFontLoader pFontLoader;
cHueLoader pHueLoader;
cTileDataLoader pTileDataLoader;
TileDataBuffer pTileDataBuffer;
cGumpLoader pGumpLoader;
cSkillLoader pSkillLoader;
cVerdataLoader pVerdataLoader;
cClilocLoader pClilocLoader;
cSpeechLoader pSpeechLoader;
cStaticModelLoader pStaticModelLoader;
cStaticShapeSource* pStaticShapes = nullptr;
// 12. The profiling timers (their construction calibrates them).
TimerCalibration pTimerCalibration;
CTimerFactory pTimerFactory;
// 13. The command-line state.
CommandLine pCommandLine;

// Plain pointers and seams, constant-initialised, so their place in this file does not matter.
// The window and the event pump: made by main during start-up, deleted at shut-down.
SDLScreen* pSDLScreen = nullptr;
SDLEvent* pSDLEvent = nullptr;
// The mixer and the music list: made by main at start-up when MUSIC or SOUND is set.
SoundMix* pSoundMix = nullptr;
cMusicList* pMusicList = nullptr;
// The clock and the keyboard state that the program reads; tests install their own.
TickSource pTicks = SDL_GetTicks;
KeyboardState pKeyboardState = {SDLKeyIsHeld, SDL_GetModState};
// How the game calls scripts.
ScriptCall pScriptCall = CallScriptHost;
// Where controls that scripts make go: 0 the root, else a top-level container.
int32_t currentScriptContainer = 0;
// The map loader of the current map and the multi table: made by Game::LoadData (the map loader
// also on a map change), deleted by Game::FreeData.
MapLoader* pMapLoader = nullptr;
cMultisLoader* pMultisLoader = nullptr;
// The keyboard macros: made by Game::LoadData, deleted by Game::FreeData.
MacroTable* pMacroTable = nullptr;
// The text manager: made by Game::Init, deleted by Game::DeInit.
GUI::cTextManager* pTextManager = nullptr;
// How characters learn the animation set of their body (null until the character models offer
// it), and how overhead texts are rendered: into text elements.
AnimationSetLookup pAnimationSetOf = nullptr;
GUI::TextImageMaker pMakeTextImage = GUI::MakeTextImage;
// The character models' shared textures: made and deleted by the character-model registry.
cGrannyTextureLoader* pGrannyTextureLoader = nullptr;
