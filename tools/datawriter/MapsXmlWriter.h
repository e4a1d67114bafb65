#pragma once

#include <string>
#include <vector>

#include "loaders/MapInfo.h"

namespace datawriter {

// The text of xml/Maps.xml describing the maps.
std::string MapsXml(const std::vector<MapInfoEntry>& maps);
bool WriteMapsXml(const std::string& path, const std::vector<MapInfoEntry>& maps);

}  // namespace datawriter
