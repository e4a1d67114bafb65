/*
 * Builds the packets that show a player wearing the outfit and a beast two cells to the east,
 * facing it.
 */
#include "testshard/DemoWorldPlay.h"

#include "datawriter/DemoCharacters.h"
#include "testshard/WorldPackets.h"

namespace testshard {

DemoPlay DemoWorldPlay(int x, int y, int z) {
  using datawriter::DemoCharacters;
  DemoPlay play;
  play.x = x, play.y = y, play.z = z;
  Mobile player;
  player.serial = DemoPlay::kPlayer;
  player.x = x, player.y = y, player.z = z;
  // Outfit pieces are numbered upward from here in the order of kOutfit, so no two share a serial.
  uint32_t serial = 0x40000001;
  for (const datawriter::DemoItem& item : DemoCharacters::kOutfit)
    player.equipment.push_back({serial++, item.tile, item.layer, {}});
  Mobile beast;
  beast.serial = 0x00000002;
  beast.body = DemoCharacters::kBeast;
  beast.x = x + 2, beast.y = y, beast.z = z;
  beast.direction = 6;  // west, toward the player
  beast.notoriety = 3;
  play.world = {MobilePacket(player), MobilePacket(beast)};
  return play;
}

}  // namespace testshard
