// Arbitrary server streams through the client's whole receive path: decoding, reassembly,
// framing and dispatch, plain or compressed, cut into receives at arbitrary points. The same
// stream also goes through the table decoder and the tree walk side by side, in the same
// pieces with the same room for output, and they must agree on every call.
//
// The packets reach the world model on the demo world's data (written once at start): the map
// buffer, the tile data, the multis, the map descriptions and the localised messages, with the
// properties switched on. The lists and the map buffer are emptied between inputs; the map
// change to an unknown map ends the input as main ends the program.
//
// Input: byte 0 chooses the mode (bit 0: compressed, bit 1: the relay opens a new connection),
// byte 1 seeds the cutting, the rest is the stream. ReceiveStreamSeeds.cpp writes the first
// inputs: the packets of the login road, of the world, of vendors, trade and dialogs, and the
// answers to walking.

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <random>
#include <vector>

#include "Config.h"
#include "Exceptions.h"
#include "datawriter/DemoWorld.h"
#include "loaders/ClilocLoader.h"
#include "loaders/MapInfo.h"
#include "loaders/MultisLoader.h"
#include "loaders/StaticModelLoader.h"
#include "loaders/TileDataLoader.h"
#include "loaders/UOMap.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/DecompressingCopier.h"
#include "net/NetworkState.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/MapBuffer3D.h"
#include "renderer/3d/StaticShape.h"
#include "testshard/HuffmanTreeDecoder.h"
#include "testshard/NullTransport.h"

namespace {

// Input and output go in blocks of exactly the bytes offered and the room given, so that a
// read or a write past either is caught.
void CrossCheckDecoders(const uint8_t* data, size_t size, std::minstd_rand cuts) {
  DecompressingCopier table;
  testshard::HuffmanTreeDecoder tree;
  for (;;) {
    // Now and then a call long enough for the decoder to split it among chains of lookups.
    const bool large = cuts() % 4 == 0;
    const size_t room = large ? 1024 + cuts() % 16384 : cuts() % 3 == 0 ? cuts() % 4 : cuts() % 600;
    const size_t offered = std::min<size_t>(size, large ? cuts() % 8192 : cuts() % 512);
    std::vector<uint8_t> tableOut(room), treeOut(room);
    size_t tableProduced = room, tableTaken = offered, treeProduced = room, treeTaken = offered;
    const std::unique_ptr<uint8_t[]> input(new uint8_t[offered]);
    std::copy_n(data, offered, input.get());
    table.Copy(tableOut.data(), tableProduced, input.get(), tableTaken);
    tree.Copy(treeOut.data(), treeProduced, input.get(), treeTaken);
    tableOut.resize(tableProduced);
    treeOut.resize(treeProduced);
    if (tableTaken != treeTaken || tableOut != treeOut) abort();
    data += tableTaken;
    size -= tableTaken;
    if (size == 0 && tableProduced == 0 && room > 0) return;  // nothing is left to decode
  }
}

// The callbacks count, so that the handlers run their whole way to them, and read every text
// they are given to its end, so that an unterminated or overlong one shows.
int gEvents = 0;
void CountEvent() { ++gEvents; }
void CountEvent(int) { ++gEvents; }
void ReadText(const char* text) { gEvents += int(strlen(text)); }
void HearSpeech(const char* text, const char* speaker, uint32_t, int) {
  ReadText(text);
  ReadText(speaker);
}
void HearOffer(uint32_t, int, int, int, int, const char* text) { ReadText(text); }
void HearTrade(uint32_t, uint32_t, const char* partner) { ReadText(partner); }
void HearMenu(uint32_t, int, int, const char* title) {
  ReadText(title);
  std::string text;
  int32_t art = 0;
  for (int i = 0; pClient && pClient->GetMenuItem(i, text, art); ++i) ReadText(text.c_str());
}

// The demo world in a folder that lives as long as the run: a map change opens map files again.
void LoadDemoWorld() {
  static std::string folder = [] {
    char path[] = "/tmp/quarn-fuzz-XXXXXX";
    if (!mkdtemp(path)) abort();
    std::string error;
    if (!datawriter::DemoWorld::Write(path, error)) abort();
    return std::string(path);
  }();
  atexit([] { std::filesystem::remove_all(folder); });
  MULPATH = folder + "/";
  pMapInfoLoader.Init(MULPATH + "xml/Maps.xml");
  pMapLoader = new UOMapLoader(MULPATH + "map0.mul", MULPATH + "statics0.mul", MULPATH + "staidx0.mul", 0);
  pTileDataLoader.Init(MULPATH + "tiledata.mul");
  pMultisLoader = new cMultisLoader(MULPATH + "multi.mul", MULPATH + "multi.idx");
  pStaticModelLoader.Init(MULPATH + "data/models.qxm");
  pStaticShapes = &pStaticModelLoader;
  pClilocLoader.Init(MULPATH);
  pMapbuffer = new cMapbuffer3D();
  AOSTOOLTIPS = 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetTransportFactory(testshard::NullTransport::Make);
  LoadDemoWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mode = data[0];
  std::minstd_rand cuts(data[1]);
  data += 2;
  size -= 2;
  CrossCheckDecoders(data, size, cuts);

  IS_RUNUO = (mode & 2) ? 0 : 1;
  cClient client(CountEvent);
  client.OnStartGame = CountEvent;
  client.OnServerList = CountEvent;
  client.OnCharList = CountEvent;
  client.OnSpeech = HearSpeech;
  client.OnMenuItems = HearMenu;
  client.OnBuyWindowAdd = HearOffer;
  client.OnSellWindowAdd = HearOffer;
  client.OnTradeStart = HearTrade;
  pClient = &client;
  if (mode & 1) {
    const uint8_t relay[] = {0x8C, 127, 0, 0, 1, 0x0A, 0x21, 0, 0, 0, 1};
    client.ProcessData(relay, sizeof(relay));
  }
  try {
    while (size > 0) {
      const size_t piece = std::min<size_t>(size, 1 + cuts() % 512);
      client.ProcessData(data, piece);
      data += piece;
      size -= piece;
    }
  } catch (const cException&) {
    // An unknown map: the program would end here.
  }
  pClient = nullptr;
  pCharacterList.Clear();
  pDynamicObjectList.Clear();
  netCorpseEquipment.clear();
  pMapbuffer->Clear();
  pGUIHandler.Reset();  // the server dialogs the stream made
  return 0;
}
