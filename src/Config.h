#pragma once

#include <string>
#include <vector>

// The settings. Each is a global named exactly as its element in ./xml/config.xml, holding
// its built-in default until Config::Load reads the file. Flags are integers 0 or 1.

inline constexpr char QUARN_VERSION[] = "0.8.5";

// GFX
extern int WIDTH;
extern int HEIGHT;
extern int BPP;
extern int CURSOR;
extern int PERSPECTIVE;
extern int FULLSCREEN;
extern int ROOF_FADE_TIME;
extern int ROOF_FADE_ALPHA;
extern int ZBUFFER_SIZE;
extern int MAXZOOM;
extern int MAXANGLE;
extern int VIEWDISTANCE;
extern int BRIGHTNESS;
extern int ANIMATION_SMOOTHNESS;
// UO
extern int STARTX;
extern int STARTY;
extern int STARTZ;
extern std::string MULPATH;
extern int POPUP_MENU;
extern int AOS;
extern std::string CLIENT_IDENTIFICATION;
extern int USE_CLILOCS;
extern std::string CLILOC_LANGUAGE;
extern int SPEECH_HUE;
extern std::string CHARSET;
extern int AOSTOOLTIPS;
// NET
extern int PORT;
extern std::string SERVER;
extern std::string LOGIN;
extern std::string PASSWORD;
extern int IS_SPHERE;
extern int IS_SPHERE55R;
extern int IS_POL;
extern int IS_RUNUO;
extern int IS_UOX3;
extern int CLIENT_KEY;
// SOUND
extern int MUSIC;
extern int SOUND;
extern int FREQUENCY;
extern int STEREO;
extern int CHUNKSIZE;
extern int MUSICVOLUME;
extern int SOUNDVOLUME;
extern int MP3;
extern int FOOTSTEPS;
// QUARN
extern std::string SCRIPTS_PATH;
extern int MOUSEOVER_TIMER;

// One TrueType font of the FONTSET list, opened once the window exists.
struct FontDefinition {
  int id;
  std::string file;
  std::string name;
  int size;
  int hue;  // only its low 16 bits are used
};

// The font list, in file order.
extern std::vector<FontDefinition> FONTSET;

// One record of the key table. A section record selects the element under which the keys that
// follow it are looked up; the table ends with an End record.
struct ConfigEntry {
  enum Type { Section = 1, Integer = 2, Text = 3, End = 5 };

  const char* key;
  Type type;
  int* integer;       // the target of an Integer key
  std::string* text;  // the target of a Text key
};

extern const ConfigEntry pConfigTable[];

namespace Config {

// Reads ./xml/config.xml into the settings and the font list, then holds the values that would
// break the program within their ranges. False, with every default kept, when the file or its
// CONFIG element is missing or unreadable.
bool Load();

// Opens every font of the list in the window's registry; false when there is no window.
bool RegisterFonts();

}  // namespace Config
