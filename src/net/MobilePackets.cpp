// The server's packets about mobiles: appearing with their equipment, moving, the player's own
// place, status values, skills, war mode, the attack target, death, animations, the light
// level and the paperdoll. Each updates the character list first and raises its callback last.

#include <algorithm>
#include <cstdio>

#include "ByteReader.h"
#include "loaders/TileDataLoader.h"
#include "net/Client.h"
#include "net/ItemRecords.h"
#include "net/Notoriety.h"
#include "net/PacketHandlers.h"
#include "net/WalkHeight.h"
#include "renderer/CharacterList.h"

namespace {

constexpr uint32_t kSerialFlag = 0x80000000;
constexpr uint16_t kArtFlag = 0x8000;
constexpr uint16_t kHueBits = 0x7FFF;
constexpr size_t kNameWidth = 30;
constexpr size_t kTitleWidth = 60;
constexpr int kMaxLightLevel = 31;
constexpr int kMaxSkillEntries = 100;
constexpr int kDeathAnimation = 22;
constexpr uint8_t kRenameAllowed = 255;

// The equipment entries of 0x78, up to the zero serial that ends them. An entry whose art the
// tile data does not know is left out.
void ReadEquipment(ByteReader& packet, cCharacter& wearer) {
  while (WholeEntry(packet, 4)) {
    const uint32_t serial = packet.U32BE();
    if (serial == 0) return;
    if (!WholeEntry(packet, 3)) return;
    uint16_t art = packet.U16BE();
    const int layer = packet.U8();
    uint16_t hue = 0;
    if (art & kArtFlag) {
      if (!WholeEntry(packet, 2)) return;
      hue = packet.U16BE();
      art &= ~kArtFlag;
    }
    TileDataStaticEntry tile;
    if (!pTileDataLoader.LoadStaticTileData(art, &tile)) continue;
    SetEquipment(wearer, layer, serial, art, hue, tile.animation);
    StoreWornItem(serial, art, hue, wearer.serial);
    printf("   Equip (id:%x, model:%d, layer:%d, hue:%d, anim:%d, \"%s\")\n", serial, art, layer, hue, tile.animation,
           tile.name.c_str());
  }
}

// One skill entry of 0x3A, from its value on; the cap only where the list type carries it.
void ReadSkill(ByteReader& packet, cCharacter& player, uint16_t id, bool withCap) {
  cSkillEntry* skill = player.GetSkill(id);
  skill->value = packet.U16BE();
  skill->baseValue = packet.U16BE();
  skill->lock = packet.U8();
  skill->cap = withCap ? packet.U16BE() : 0;
}

}  // namespace

// 0x78 mobile: a character with its place, looks and notoriety, then what it wears.
void HandleMobile(cClient& client, ByteReader& packet) {
  packet.Skip(3);
  const uint32_t rawSerial = packet.U32BE();
  const uint32_t serial = rawSerial & ~kSerialFlag;
  const uint16_t body = packet.U16BE();
  if (rawSerial & kSerialFlag) packet.Skip(2);  // an amount
  const int x = packet.U16BE();
  const int y = packet.U16BE();
  const int z = packet.S8();
  const uint8_t direction = packet.U8();
  const uint16_t hue = packet.U16BE() & kHueBits;
  packet.Skip(1);  // flags
  const uint8_t notoriety = packet.U8();
  if (packet.Failed()) return;
  if (serial == client.GetPlayerSerial()) client.SetDirection(direction);
  cCharacter* character = pCharacterList.Add(serial, float(x), float(y), float(z), body);
  character->direction = direction;
  character->facing = cCharacter::FacingOf(direction);
  character->SetHue(hue);
  character->nameHue = NotorietyHue(notoriety);
  ReadEquipment(packet, *character);
}

// 0x77 mobile moving: a known character walks to a cell.
void HandleMobileMoving(cClient&, ByteReader& packet) {
  packet.Skip(1);
  cCharacter* character = pCharacterList.Get(packet.U32BE());
  if (!character) return;
  const uint16_t body = packet.U16BE();
  const int x = packet.U16BE();
  const int y = packet.U16BE();
  const int z = packet.S8();
  const uint8_t direction = packet.U8();
  const uint16_t hue = packet.U16BE() & kHueBits;
  const uint8_t flags = packet.U8();
  const uint8_t notoriety = packet.U8();
  character->moving = true;
  character->destX = float(x);
  character->destY = float(y);
  character->destZ = float(z);
  character->SetBody(body);
  character->SetHue(hue);
  character->SetDirection(direction);
  character->flags = flags;
  character->nameHue = NotorietyHue(notoriety);
}

// 0x20 player: where the player's character stands; on a boat it stands on the deck.
void HandlePlayer(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  const uint32_t serial = packet.U32BE();
  const uint16_t body = packet.U16BE();
  packet.Skip(4);  // a byte, the hue, a byte
  const int x = packet.U16BE();
  const int y = packet.U16BE();
  packet.Skip(2);
  const uint8_t direction = packet.U8();
  const int z = packet.S8();
  cCharacter* player = pCharacterList.Add(serial, float(x), float(y), float(z), body);
  player->SetDirection(direction);
  const int shownZ = IsOnBoat(x, y) ? GetBoatZ(x, y) + 10 : z;
  player->x = player->destX = float(x);
  player->y = player->destY = float(y);
  player->z = player->destZ = float(shownZ);
  player->moving = false;
  client.PlacePlayer(serial, x, y, z, direction);
  if (client.OnPlayerPosition) client.OnPlayerPosition(x, y, shownZ);
}

// 0x11 status: the name, the hits and, as far as the status type goes, the other values.
void HandleStatus(cClient& client, ByteReader& packet) {
  packet.Skip(3);
  const uint32_t serial = packet.U32BE();
  cCharacter* character = pCharacterList.Get(serial);
  if (!character) return;
  cCharacterStatus& status = character->status;
  character->SetName(packet.FixedString(kNameWidth));
  status.hits = packet.U16BE();
  status.maxHits = packet.U16BE();
  status.renameAllowed = packet.U8() == kRenameAllowed;
  const int type = packet.U8();
  if (type != 0) {
    status.sex = packet.U8();
    status.strength = packet.U16BE();
    status.dexterity = packet.U16BE();
    status.intelligence = packet.U16BE();
    status.stamina = packet.U16BE();
    status.maxStamina = packet.U16BE();
    status.mana = packet.U16BE();
    status.maxMana = packet.U16BE();
    status.gold = packet.U32BE();
    status.armour = packet.U16BE();
    status.weight = packet.U16BE();
  }
  if (type > 2) {
    status.statCap = packet.U16BE();
    status.followers = packet.U8();
    status.maxFollowers = packet.U8();
  }
  if (type == 4) {
    status.fireResistance = packet.U16BE();
    status.coldResistance = packet.U16BE();
    status.poisonResistance = packet.U16BE();
    status.energyResistance = packet.U16BE();
    status.luck = packet.U16BE();
    status.minDamage = packet.U16BE();
    status.maxDamage = packet.U16BE();
    status.tithingPoints = packet.U32BE();
  }
  if (client.OnStatus) client.OnStatus(serial, type);
}

// 0xA1 hits, 0xA2 mana, 0xA3 stamina: the maximum, then the current value.
void HandleStatChange(cClient& client, ByteReader& packet) {
  const uint8_t id = packet.U8();
  const uint32_t serial = packet.U32BE();
  cCharacter* character = pCharacterList.Get(serial);
  if (!character) return;
  const uint16_t maximum = packet.U16BE();
  const uint16_t current = packet.U16BE();
  cCharacterStatus& status = character->status;
  int kind = 0;
  if (id == 0xA1) {
    status.hits = current, status.maxHits = maximum, kind = 1;
  } else if (id == 0xA2) {
    status.mana = current, status.maxMana = maximum, kind = 3;
  } else {
    status.stamina = current, status.maxStamina = maximum, kind = 2;
  }
  if (client.OnStatChange) client.OnStatChange(serial, kind, current, maximum);
}

// 0x3A skills: a list of the player's skills (types 0 and 2, up to a zero id) or one skill
// that changed (types 0xDF and 0xFF). Only types 2 and 0xDF carry the caps.
void HandleSkills(cClient& client, ByteReader& packet) {
  packet.Skip(3);
  const int type = packet.U8();
  cCharacter* player = client.GetPlayerCharacter();
  int reported = 0;
  if (player && (type == 0 || type == 2)) {
    const size_t size = type == 2 ? 7 : 5;
    for (int i = 0; i < kMaxSkillEntries && WholeEntry(packet, 2); ++i) {
      const uint16_t id = packet.U16BE();
      if (id == 0 || !WholeEntry(packet, size)) break;
      ReadSkill(packet, *player, id, type == 2);
    }
  } else if (player && (type == 0xDF || type == 0xFF)) {
    const size_t size = type == 0xDF ? 9 : 7;
    if (WholeEntry(packet, size)) {
      const uint16_t id = packet.U16BE();
      ReadSkill(packet, *player, id, type == 0xDF);
      reported = player->GetSkill(id)->value;
    }
  }
  if (client.OnSkills) client.OnSkills(reported, reported);
}

// 0x72 war mode; leaving it forgets the attack target.
void HandleWarMode(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  const uint8_t flag = packet.U8();
  client.warMode = flag != 0;
  if (cCharacter* player = client.GetPlayerCharacter()) player->warMode = client.warMode;
  if (!client.warMode) client.attackTarget = 0;
  if (client.OnWarmodeChange) client.OnWarmodeChange(flag);
}

// 0xAA attack confirmed: the target, or 0 for none.
void HandleAttackReply(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  client.attackTarget = packet.U32BE();
  if (client.OnAttackReply) client.OnAttackReply(client.attackTarget);
}

// 0xAF death: the character plays its death; the server sends the corpse on its own.
void HandleDeath(cClient&, ByteReader& packet) {
  packet.Skip(1);
  // The character chooses its animation afresh every step; only a forced one is seen.
  if (cCharacter* character = pCharacterList.Get(packet.U32BE())) character->forcedAnimation = kDeathAnimation;
}

// 0x6E animation: an action of the server, played instead of what the character chooses.
void HandleAnimation(cClient&, ByteReader& packet) {
  packet.Skip(1);
  cCharacter* character = pCharacterList.Get(packet.U32BE());
  if (!character) return;
  const int action = packet.U16BE();
  packet.Skip(2);
  const int repeat = packet.U16BE();
  character->SetAnimation(action, repeat);
}

// 0x4F light level: 0 is daylight, 31 the darkest.
void HandleLightLevel(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  const int level = std::min<int>(packet.U8(), kMaxLightLevel);
  if (client.OnLightLevel) client.OnLightLevel(level);
}

// 0x88 paperdoll: the mobile, its title and its flags.
void HandlePaperdoll(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  const uint32_t serial = packet.U32BE();
  const std::string title = packet.FixedString(kTitleWidth);
  const int flags = packet.U8();
  if (client.OnPaperdoll) client.OnPaperdoll(serial, title.c_str(), flags);
}
