/*
 * Builds the list of maps as XML text in memory, one MAP element per entry in the order given,
 * then writes it out in a single call.
 */
#include "datawriter/MapsXmlWriter.h"

#include <vector>

#include "datawriter/ByteWriter.h"

namespace datawriter {

std::string MapsXml(const std::vector<MapInfoEntry>& maps) {
  std::string xml = "<?xml version=\"1.0\" ?>\n<MAPS>\n";
  for (const MapInfoEntry& map : maps) {
    xml += "  <MAP>\n";
    xml += "    <ID>" + std::to_string(map.id) + "</ID>\n";
    xml += "    <NAME>" + map.name + "</NAME>\n";
    xml += "    <WIDTH>" + std::to_string(map.width) + "</WIDTH>\n";
    xml += "    <HEIGHT>" + std::to_string(map.height) + "</HEIGHT>\n";
    // Optional elements are left out altogether: no SKYBOX for an empty name, no BASE_ID for -1.
    if (!map.skybox.empty()) xml += "    <SKYBOX>" + map.skybox + "</SKYBOX>\n";
    if (map.baseId != -1) xml += "    <BASE_ID>" + std::to_string(map.baseId) + "</BASE_ID>\n";
    xml += "    <FOG_COLOR red=\"" + std::to_string(map.fogRed) + "\" green=\"" + std::to_string(map.fogGreen) +
           "\" blue=\"" + std::to_string(map.fogBlue) + "\" />\n";
    xml += "  </MAP>\n";
  }
  return xml + "</MAPS>\n";
}

bool WriteMapsXml(const std::string& path, const std::vector<MapInfoEntry>& maps) {
  std::string xml = MapsXml(maps);
  // The file gets the characters alone, without a terminating zero.
  return WriteFile(path, std::vector<uint8_t>(xml.begin(), xml.end()));
}

}  // namespace datawriter
