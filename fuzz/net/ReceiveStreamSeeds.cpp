// Writes the first inputs of the receive-stream fuzz target into a folder: the server's
// packets of the login road, plain and compressed after the relay, each with a ping behind it.
//
//   ReceiveStream_seeds FOLDER

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "testshard/HuffmanEncoder.h"
#include "testshard/PlayPackets.h"
#include "testshard/ShardPackets.h"
#include "testshard/TradePackets.h"

namespace {

using testshard::Bytes;

struct Seed {
  const char* name;
  Bytes stream;
};

testshard::CharacterList Slots(int count, size_t slots) {
  testshard::CharacterList list;
  list.slotCount = count;
  for (size_t i = 0; i < slots; ++i) list.slots.push_back(i % 2 ? "" : "Iolo");
  list.cities = {{0, "Yew", "Inn"}, {1, "Minoc", "Bank"}};
  return list;
}

std::vector<Seed> Seeds() {
  return {
      {"shardlist", testshard::ShardListPacket({{0, "A"}, {1, "B"}})},
      {"charlist5", testshard::CharacterListPacket(Slots(5, 5))},
      {"charlist6", testshard::CharacterListPacket(Slots(6, 6))},
      {"charlist7", testshard::CharacterListPacket(Slots(7, 7))},
      {"charlist0", testshard::CharacterListPacket(Slots(0, 5))},
      {"charupdate", testshard::CharacterListUpdatePacket(Slots(-1, 5))},
      {"denied", testshard::LoginDeniedPacket(2)},
      {"worlderror", testshard::WorldErrorPacket(1)},
      {"confirm", testshard::LoginConfirmPacket(0x1234, 0x190, 1500, 1000, -5, 3)},
      {"speech", testshard::SpeechPacket(1, 52, "Iolo", "%s %n")},
      {"unicodespeech", testshard::UnicodeSpeechPacket(1, 52, "Iolo", u"h\u00e9llo")},
      {"cliloc", testshard::LocalizedMessagePacket(1, 52, 1000, "Iolo", {'5', 0, '\t', 0, 'a', 0})},
      {"damage", testshard::DamagePacket(1, 17)},
      {"target", testshard::TargetCursorPacket(1, 7)},
      {"menu", testshard::MenuPacket(1, 2, "Tools", {{0x0F39, "Shovel"}, {0x0E86, "Pickaxe"}})},
      {"dye", testshard::DyeWindowPacket(1, 0x0FAB)},
      {"popup", testshard::ContextMenuPacket(1, {{6, 6103, 0x20}, {7, 6145, 0}})},
      {"sound", testshard::SoundPacket(0x2A, 1500, 1000)},
      {"music", testshard::MusicPacket(8)},
      {"effect", testshard::EffectPacket(2, 1, 20, 0x36B0)},
      {"mapdialog", testshard::MapDialogPacket(1, 0x139D, {1, 2, 3, 4, 5, 6})},
      {"buylist", testshard::BuyListPacket(0x40000001, {{5, "Arrow"}, {120, "1062219"}})},
      {"selllist", testshard::SellListPacket(0x100, {{0x40000005, 0x0EED, 0, 100, 3, std::string(300, 'n')}})},
      {"buydone", testshard::BuyDonePacket(0x100)},
      {"tradeopen", testshard::TradeOpenPacket(0x1234, 0x40000020, 0x40000021, "Iolo")},
      {"tradechecks", testshard::TradeChecksPacket(0x40000020, 1, 0)},
      {"tradecancel", testshard::TradeCancelPacket(0x40000020)},
      {"tradeadd", testshard::AddToContainerPacket({0x40000030, 0x0EED, 50, 10, 20, 0x40000021, 0})},
      {"gump", testshard::GumpPacket(0x40000000, 7, 10, 20, "{resizepic 0 0 5054 200 100}{button 10 10 1 2 1 0 7}"
                                     "{text 0 0 0 0}{htmlgump 0 0 100 100 0 0 1}", {u"<B>x</B>"})},
  };
}

bool Write(const std::string& path, uint8_t mode, const Bytes& stream) {
  std::ofstream file(path, std::ios::binary);
  file.put(static_cast<char>(mode)).put(0);
  file.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: ReceiveStream_seeds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const Bytes ping = testshard::PingPacket(1);
  for (Seed& seed : Seeds()) {
    seed.stream.insert(seed.stream.end(), ping.begin(), ping.end());
    if (!Write(folder + "/seed-" + seed.name, 0, seed.stream) ||
        !Write(folder + "/seed-" + seed.name + "-compressed", 1, testshard::HuffmanCompress(seed.stream))) {
      fprintf(stderr, "ReceiveStream_seeds: cannot write into %s\n", folder.c_str());
      return 1;
    }
  }
  return 0;
}
