/*
 * Reads the map descriptions from XML into a table by map id. Each MAP element is turned into an
 * entry whose missing parts keep the defaults of the struct, then stored under its id. Pointers
 * handed out by the lookup point into the table and end with the next load or clearing.
 */
#include "loaders/MapInfo.h"

#include "Exceptions.h"
#include "xml.h"

namespace {

// An absent ID, and an ID of 0, take the element's position among the MAP elements.
MapInfoEntry ReadMap(XML::Node& map, int position) {
  MapInfoEntry entry;
  XML::Node* id = map.FindNode("ID");
  entry.id = id ? id->AsInteger() : 0;
  // Positions count from 0, so a third MAP element without an ID gets id 2.
  if (entry.id == 0) entry.id = position;
  if (XML::Node* width = map.FindNode("WIDTH")) entry.width = width->AsInteger();
  if (XML::Node* height = map.FindNode("HEIGHT")) entry.height = height->AsInteger();
  entry.name = map.FindString("NAME");
  entry.skybox = map.FindString("SKYBOX");
  if (XML::Node* baseId = map.FindNode("BASE_ID")) entry.baseId = baseId->AsInteger();
  if (XML::Node* fog = map.FindNode("FOG_COLOR")) {
    fog->LookupAttribute("red", entry.fogRed);
    fog->LookupAttribute("green", entry.fogGreen);
    fog->LookupAttribute("blue", entry.fogBlue);
  }
  return entry;
}

}  // namespace

void cMapInfoLoader::Init(const std::string& path) {
  // Clearing comes before parsing, so a load that throws leaves no entries of the earlier file
  // behind.
  DeInit();
  XML::Parser parser;
  try {
    parser.LoadFile(path);
  } catch (const cXMLException&) {
    THROWEXCEPTION("Couldn't find maps.xml");
  }
  std::unique_ptr<XML::Node> root = parser.GetRootNode();
  XML::Node* maps = root->FindNode("MAPS");
  if (!maps) THROWEXCEPTION("Couldn't find maps node.");
  // Asks for the elements by position until there is none, which also supplies the fallback id.
  for (int position = 0;; ++position) {
    XML::Node* map = maps->FindNode("MAP", position);
    if (!map) break;
    MapInfoEntry entry = ReadMap(*map, position);
    // Given and positional ids share one table: if the first element has ID 2 and the third has
    // none, the third is dropped.
    entries_.emplace(entry.id, entry);  // a repeated id keeps its first entry
  }
}

const MapInfoEntry* cMapInfoLoader::GetMapInfo(int id) const {
  auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : &found->second;
}
