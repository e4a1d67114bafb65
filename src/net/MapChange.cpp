#include "net/MapChange.h"
#include "net/NetworkState.h"

#include <GL/gl.h>

#include <cstdio>
#include <memory>

#include "ByteReader.h"
#include "Config.h"
#include "Exceptions.h"
#include "Game.h"
#include "Logger.h"
#include "SDLScreen.h"
#include "loaders/MapInfo.h"
#include "loaders/UOMap.h"
#include "net/PacketHandlers.h"
#include "renderer/MapBuffer.h"

void SetMapFog(const MapInfoEntry& map) {
  if (!ScreenReady()) return;
  const GLfloat colour[4] = {GLfloat(map.fogRed) / 255, GLfloat(map.fogGreen) / 255, GLfloat(map.fogBlue) / 255, 1};
  glFogfv(GL_FOG_COLOR, colour);
}

void ChangeMap(int id) {
  if (id == netCurrentMap) return;
  // Between a release of the game's data and the next load no map is described: the load
  // starts on map 0 again.
  if (!pMapbuffer) {
    pLog.Write("NET | Map change to %d ignored while the game's data is not loaded", id);
    return;
  }
  pLog.Write("CHANGE MAP");
  const MapInfoEntry* map = pMapInfoLoader.GetMapInfo(id);
  if (!map) THROWEXCEPTION("Wanted to change to an unknown map!");
  const int number = map->baseId >= 0 ? map->baseId : id;
  printf("Map changed from : %d to: %d\n", netCurrentMap, number);
  const std::string suffix = std::to_string(number) + ".mul";
  // The new files are open before the old ones close, so that a map that cannot be opened
  // leaves the world where it was.
  auto loader = std::make_unique<UOMapLoader>(MULPATH + "map" + suffix, MULPATH + "statics" + suffix,
                                              MULPATH + "staidx" + suffix, number);
  delete pMapLoader;
  pMapLoader = loader.release();
  pMapbuffer->Clear();
  netCurrentMap = number;
  if (Renderer* renderer = pGame.GetRenderer()) renderer->SetMap(number);
  SetMapFog(*map);
}

// 0xBF 0x08 map change: the map id.
void HandleMapChange(cClient&, ByteReader& packet) {
  const int id = packet.U8();
  if (!packet.Failed()) ChangeMap(id);
}
