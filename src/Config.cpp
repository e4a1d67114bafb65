/*
 * Fills the global settings by walking a table of keys and target pointers over the XML tree, then
 * collects the font list and corrects values out of range. RegisterFonts is a separate step that
 * needs the window, so it has to follow both Load and the window's creation.
 */
#include "Config.h"

#include <algorithm>
#include <memory>

#include "Exceptions.h"
#include "SDLScreen.h"
#include "xml.h"

namespace Config {

namespace {

const char kConfigFile[] = "./xml/config.xml";

void ReadKeys(XML::Node& config) {
  XML::Node* section = nullptr;
  for (const ConfigEntry* entry = pConfigTable; entry->type != ConfigEntry::End; ++entry) {
    if (entry->type == ConfigEntry::Section) {
      section = config.FindNode(entry->key);
      continue;
    }
    // Keys of a missing section are looked for directly under CONFIG.
    XML::Node* value = (section ? section : &config)->FindNode(entry->key);
    // A key absent from the file leaves its target untouched, which is how the built-in default
    // survives.
    if (!value) continue;
    if (entry->type == ConfigEntry::Integer) {
      *entry->integer = value->AsInteger();
    } else {
      *entry->text = value->AsString();
    }
  }
}

void ReadFonts(XML::Node& config) {
  XML::Node* fontset = config.FindNode("FONTSET");
  if (!fontset) return;
  // The first index without a FONT ends the list. An entry lacking one of the five attributes is
  // skipped whole, and the ones after it are still read.
  for (int index = 0; XML::Node* font = fontset->FindNode("FONT", index); ++index) {
    FontDefinition definition;
    if (font->LookupAttribute("ID", definition.id) && font->LookupAttribute("FILE", definition.file) &&
        font->LookupAttribute("NAME", definition.name) && font->LookupAttribute("SIZE", definition.size) &&
        font->LookupAttribute("HUE", definition.hue)) {
      FONTSET.push_back(definition);
    }
  }
}

// Out-of-range values are replaced, not refused: a MAXANGLE of 120 becomes 90, a ZBUFFER_SIZE of 0
// becomes 16. MULPATH "data" becomes "data/", since file names are appended to it directly; an
// empty path stays empty so that it does not turn into the root folder.
void Correct() {
  if (ZBUFFER_SIZE < 1) ZBUFFER_SIZE = 16;
  if (VIEWDISTANCE < 3) VIEWDISTANCE = 3;
  if (MAXZOOM < 0) MAXZOOM = 0;
  MAXANGLE = std::clamp(MAXANGLE, 10, 90);
  ANIMATION_SMOOTHNESS = std::clamp(ANIMATION_SMOOTHNESS, 10, 100);
  if (!MULPATH.empty() && MULPATH.back() != '/' && MULPATH.back() != '\\') MULPATH += '/';
}

}  // namespace

bool Load() {
  try {
    XML::Parser parser;
    parser.LoadFile(kConfigFile);
    std::unique_ptr<XML::Node> root = parser.GetRootNode();
    XML::Node* config = root->FindNode("CONFIG");
    if (!config) return false;
    ReadKeys(*config);
    ReadFonts(*config);
  } catch (const cException&) {
    return false;  // the caller reports it; every setting keeps its default
  }
  Correct();
  return true;
}

bool RegisterFonts() {
  if (!pSDLScreen) return false;
  for (const FontDefinition& font : FONTSET) {
    // The mask makes the narrowing explicit: a hue of 0x10021 is passed on as 0x0021.
    pSDLScreen->RegisterFont(font.id, font.file, font.size, static_cast<uint16_t>(font.hue & 0xFFFF));
  }
  return true;
}

}  // namespace Config
