// Writes the first inputs of the receive-stream fuzz target into a folder: the server's
// packets of the login road and of the world (each after the login confirmation that names the
// player), and the answers to walking; plain and compressed after the relay, each with a ping
// behind it.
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
#include "testshard/WorldPackets.h"

namespace {

using testshard::Bytes;

// The name becomes part of two file names in main, so it must be unique, or a later seed
// overwrites an earlier one. The stream holds packets only; Write puts the two leading input bytes
// in front of them.
struct Seed {
  const char* name;
  Bytes stream;
};

// Lays the packets end to end in the order given, with nothing between them, so the receiver has
// to find each boundary from the packets themselves.
Bytes Join(const std::vector<Bytes>& packets) {
  Bytes all;
  for (const Bytes& packet : packets) all.insert(all.end(), packet.begin(), packet.end());
  return all;
}

// The announced count is kept apart from the number of slots listed, so the two can disagree, as
// in Slots(0, 5) and Slots(-1, 5). Even slots are named and odd ones empty: five slots give Iolo,
// empty, Iolo, empty, Iolo.
testshard::CharacterList Slots(int count, size_t slots) {
  testshard::CharacterList list;
  list.slotCount = count;
  for (size_t i = 0; i < slots; ++i) list.slots.push_back(i % 2 ? "" : "Iolo");
  list.cities = {{0, "Yew", "Inn"}, {1, "Minoc", "Bank"}};
  return list;
}

// Each stream here is a single packet that main does not precede with a login confirmation, so it
// meets a client that knows no player yet, except for the confirmation packet itself.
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
      {"gump", testshard::GumpPacket(0x40000000, 7, 10, 20, "{resizepic 0 0 5054 200 100}{button 10 10 1 2 1 0 7}"
                                     "{text 0 0 0 0}{htmlgump 0 0 100 100 0 0 1}", {u"<B>x</B>"})},
  };
}

// The world's packets, each with every optional field it can carry.
std::vector<Seed> WorldSeeds() {
  using namespace testshard;
  // Serial 0x5678 ties the streams below together: the fight, animation, worn and trade packets
  // name it again. Only the first piece of equipment fills its last field; the other two leave it
  // empty, so both forms are written.
  Mobile mobile;
  mobile.serial = 0x5678, mobile.amount = 2, mobile.x = 95, mobile.y = 116, mobile.z = 12, mobile.notoriety = 3;
  mobile.equipment = {{0x40000001, 0x1517, 5, 0x21}, {0x40000002, 0x0F5E, 1, {}}, {0x40000003, 0x3EA2, 25, {}}};
  Status status;
  status.serial = 0x1234, status.name = "Avatar", status.type = 4, status.hits = 10, status.luck = 5;
  WorldItem item;
  item.serial = 0x40000010, item.art = 0x0E40, item.amount = 2, item.increment = 1, item.x = 94, item.y = 115;
  item.z = 12, item.direction = 2, item.hue = 0x21, item.flags = 0x20;
  // The copy keeps the item's position, hue and flags; only serial, art and amount differ.
  WorldItem corpse = item;
  corpse.serial = 0x40000020, corpse.art = 0x2006, corpse.amount = 0x190;
  // Amount and increment are unset here, so an item without these two fields is among the seeds as
  // well. The house is copied from the boat and inherits their absence.
  WorldItem boat = item;
  boat.serial = 0x40000030, boat.art = 0x4001, boat.amount.reset(), boat.increment.reset();
  WorldItem house = boat;
  house.serial = 0x40000040, house.art = 0x4064, house.x = 140, house.y = 60;
  // One list serves two streams. The sixth field names the container: the first entry lies in the
  // item 0x40000010, the second in the corpse 0x40000020. The "containers" stream creates only the
  // item and the "corpse" stream only the corpse, so each also carries an entry for a container it
  // never announced.
  const std::vector<ContainerItem> contents = {{0x40000011, 0x0E77, 1, 10, 20, 0x40000010, 0},
                                               {0x40000021, 0x1517, 1, 30, 40, 0x40000020, 0x21}};
  // The order inside a stream matters, because later packets refer to serials that earlier ones
  // introduced: "worn" sends the mobile before the item it wears, and "house" creates, deletes and
  // creates the same serial again. When adding a packet, keep it behind those it depends on.
  return {
      {"mobile", MobilePacket(mobile)},
      {"moving", Join({MobilePacket(mobile), MobileMovingPacket(mobile)})},
      {"player", PlayerPacket(0x1234, 0x190, 94, 115, 12, 2)},
      {"status", StatusPacket(status)},
      {"statchange", Join({StatChangePacket(0xA1, 0x1234, 50, 40), StatChangePacket(0xA3, 0x1234, 60, 30)})},
      {"skills", Join({SkillsPacket(2, {{1, 100, 90, 0, 1000}, {5, 500, 450, 1, 1200}}),
                       SkillsPacket(0xDF, {{5, 510, 460, 0, 1300}}), SkillsPacket(0xFF, {{1, 0, 0, 0, 0}})})},
      {"fight", Join({WarModePacket(1), AttackReplyPacket(0x5678), WarModePacket(0)})},
      {"animation", Join({MobilePacket(mobile), AnimationPacket(0x5678, 12, 2), DeathPacket(0x5678)})},
      {"light", Join({LightLevelPacket(40), PaperdollPacket(0x1234, "Avatar the Tester", 3)})},
      {"items", Join({WorldItemPacket(item), WorldItemPacket(boat), WorldItemPacket(corpse), DeletePacket(item.serial)})},
      {"house", Join({WorldItemPacket(house), DeletePacket(house.serial), WorldItemPacket(house)})},
      {"worn", Join({MobilePacket(mobile), WornItemPacket(0x40000004, 0x1517, 0xF0, 0x5678, 0x22)})},
      {"containers", Join({WorldItemPacket(item), OpenContainerPacket(item.serial, 0x3C), ContainerContentsPacket(contents),
                           AddToContainerPacket({0x40000012, 0x0E40, 1, 50, 60, item.serial, 0}), DragRejectPacket(5)})},
      {"corpse", Join({WorldItemPacket(corpse), CorpseEquipmentPacket(corpse.serial, {{5, 0x40000021}}),
                       ContainerContentsPacket(contents)})},
      {"spellbook", Join({AddToContainerPacket({0x40000050, 0x0EFA, 1, 5, 5, 0x40001000, 0}),
                          ContainerContentsPacket({{0x40000051, 0x1F2D, 1, 0, 0, 0x40000050, 0}}),
                          SpellbookPacket(0x40000050, 0x0EFA, {1, 2, 3, 4, 5, 6, 7, 8})})},
      {"properties", Join({WorldItemPacket(item), PropertiesPacket(item.serial, 5, {{1000006, Ucs2LittleEndian("a\tb")}}),
                           PropertyRevisionPacket(item.serial, 6)})},
      {"maps", Join({MapChangePacket(1), MapChangePacket(2), MapChangePacket(0), MapChangePacket(9)})},
      {"walking", Join({WalkAcknowledgePacket(0), WalkRefusePacket(1, 94, 115, 2, 12), WalkAcknowledgePacket(0)})},
      {"vendor", Join({ContainerContentsPacket({{0x40000061, 0x0F3F, 20, 0, 0, 0x40000060, 0},
                                                {0x40000062, 0x13B9, 1, 0, 0, 0x40000060, 0x21}}),
                       BuyListPacket(0x40000060, {{5, "Arrow"}, {120, "1062219"}}), OpenContainerPacket(0x40000060, 0x30),
                       BuyDonePacket(0x40000060),
                       SellListPacket(0x100, {{0x40000011, 0x0E77, 0, 1, 3, std::string(300, 'n')}}),
                       BuyDonePacket(0x100)})},
      {"trade", Join({TradeOpenPacket(0x5678, 0x40000070, 0x40000071, "Iolo"),
                      AddToContainerPacket({0x40000072, 0x0EED, 50, 10, 20, 0x40000071, 0}),
                      TradeChecksPacket(0x40000070, 1, 0), TradeCancelPacket(0x40000070)})},
  };
}

// Writes one fuzz input and returns false if opening or writing failed. The folder is not created
// here, so a missing one ends in false.
bool Write(const std::string& path, uint8_t mode, const Bytes& stream) {
  std::ofstream file(path, std::ios::binary);
  // These two bytes must match what LLVMFuzzerTestOneInput takes off the front: the mode, then the
  // seed of the cutting. With 0 as the second byte, every seed file starts from the same sequence
  // of cuts.
  file.put(static_cast<char>(mode)).put(0);
  file.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
  return static_cast<bool>(file);
}

}  // namespace

// Returns 2 for a wrong call, 1 when a file cannot be written and 0 when all are written.
int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: ReceiveStream_seeds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const Bytes ping = testshard::PingPacket(1);
  std::vector<Seed> seeds = Seeds();
  // Serial 0x1234 is the one the player, status and skill streams use, and 93, 115 lies next to
  // the item at 94, 115 and the mobile at 95, 116.
  const Bytes confirm = testshard::LoginConfirmPacket(0x1234, 0x190, 93, 115, 12, 2);
  for (Seed& seed : WorldSeeds()) {
    // The confirmation goes in front before anything is compressed, so both variants of a world
    // stream contain it.
    seed.stream.insert(seed.stream.begin(), confirm.begin(), confirm.end());
    seeds.push_back(std::move(seed));
  }
  // The ping gives each stream a further packet, so framing has to continue correctly behind the
  // one of interest.
  for (Seed& seed : seeds) {
    seed.stream.insert(seed.stream.end(), ping.begin(), ping.end());
    // Mode 1 makes the fuzz target send its own uncompressed relay packet first, which is why no
    // relay is in the stream. Confirmation, packets and ping are compressed as one run. The first
    // failure ends the program, and files already written stay.
    if (!Write(folder + "/seed-" + seed.name, 0, seed.stream) ||
        !Write(folder + "/seed-" + seed.name + "-compressed", 1, testshard::HuffmanCompress(seed.stream))) {
      fprintf(stderr, "ReceiveStream_seeds: cannot write into %s\n", folder.c_str());
      return 1;
    }
  }
  return 0;
}
