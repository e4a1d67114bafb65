// The server's mobile and status packets over the test shard: what they leave in the character
// and item lists, and what the script hears.

#include <gtest/gtest.h>

#include "WorldRoad.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/3d/Camera.h"

using datawriter::DemoWorld;
using testshard::Bytes;
using testshard::Mobile;

namespace {

using Events = std::vector<std::string>;

// Tests send packets through Deliver() and then read the character and item lists. TakeEvents()
// hands over the script events and empties the record, so each call in a test expects only what
// came since the last one.
class MobilePackets : public WorldRoad {
 protected:
  // A mobile in the yard, with values that differ in every field.
  static Mobile Stranger(uint32_t serial) {
    Mobile mobile;
    mobile.serial = serial;
    mobile.body = 0x191;
    mobile.x = kStartX + 2;
    mobile.y = kStartY + 1;
    mobile.z = kYardZ;
    // Direction 3 with bit 7 set on top. The character keeps the whole byte in direction, while
    // facing uses the low bits alone: 3 * 45 = 135 degrees.
    mobile.direction = 0x83;
    // The top bit is set on purpose: the character is expected to store 0x0455 without it.
    mobile.hue = 0x8455;
    mobile.notoriety = 1;
    return mobile;
  }
};

TEST_F(MobilePackets, AMobileComesWithWhatItWears) {
  Mobile mobile = Stranger(0x5678);
  mobile.amount = 7;  // announced by bit 31 of the serial, and skipped
  mobile.notoriety = 3;
  // The shirt on layer 5 is sent before the sword on layer 1, yet the list below expects layer
  // order. The third item must leave no trace at all: no equipment entry, no item in the object
  // list and no line in the output.
  mobile.equipment = {{0x40000001, kShirt.item, kShirt.layer, 0x21},
                      {0x40000002, kSword.item, kSword.layer, {}},
                      {0x40000003, 0x7ABC, 7, {}},  // beyond the last record of the tile data
                      {0x40000004, DemoWorld::kMount.item, DemoWorld::kMount.layer, 0x8001}};
  testing::internal::CaptureStdout();
  ASSERT_TRUE(Deliver({testshard::MobilePacket(mobile)}));
  const std::string trace = testing::internal::GetCapturedStdout();

  const cCharacter* character = pCharacterList.Get(0x5678);
  ASSERT_NE(character, nullptr);
  // Bit 31 only announces the amount field. It has to be stripped from the serial, or the same
  // mobile would be listed under a second number.
  EXPECT_EQ(pCharacterList.Get(0x80005678), nullptr);
  EXPECT_EQ(character->x, kStartX + 2);
  EXPECT_EQ(character->y, kStartY + 1);
  EXPECT_EQ(character->z, kYardZ);
  EXPECT_EQ(character->body, 0x191);
  EXPECT_EQ(character->direction, 0x83);
  EXPECT_EQ(character->facing, 135);
  EXPECT_EQ(character->hue, 0x0455);
  EXPECT_EQ(character->nameHue, 905);
  std::vector<std::string> equipment;
  for (const auto& [layer, entry] : character->equipment) equipment.push_back(EquipmentText(entry));
  // Each text is the layer, then serial, hue, animation and item, with serial and item in hex. The
  // mount's hue 0x8001 arrives as 32769, so an item's hue keeps the top bit that the body's hue
  // loses.
  EXPECT_EQ(equipment, (std::vector<std::string>{"1:40000002,0,904,f5e", "5:40000001,33,901,1517",
                                                 "25:40000004,32769,200,3ea2"}));
  for (uint32_t serial : {0x40000001u, 0x40000002u, 0x40000004u}) {
    const cDynamicObject* item = pDynamicObjectList.Get(serial);
    ASSERT_NE(item, nullptr) << serial;
    EXPECT_EQ(item->kind, cDynamicObject::kWorn);
    EXPECT_EQ(item->parent, 0x5678u);
  }
  EXPECT_EQ(pDynamicObjectList.Get(0x40000003), nullptr);
  EXPECT_EQ(pDynamicObjectList.Get(0x40000001)->hue, 0x21);
  // The trace prints the item in decimal: 5399 is the 0x1517 of the equipment text above.
  EXPECT_NE(trace.find("   Equip (id:40000001, model:5399, layer:5, hue:33, anim:901, \"shirt\")\n"), std::string::npos)
      << trace;
  // Four items were sent, but the one without a tile data record is skipped before it is traced.
  EXPECT_EQ(nettest::Count(trace, "Equip"), 3u);

  // The player's own mobile turns the client too; a murderer's name is red.
  Mobile player = Stranger(kPlayer);
  player.direction = 6;
  player.notoriety = 6;
  ASSERT_TRUE(Deliver({testshard::MobilePacket(player)}));
  EXPECT_EQ(pClient->GetDirection(), 6);
  EXPECT_EQ(pCharacterList.Get(kPlayer)->nameHue, 38);
}

TEST_F(MobilePackets, NotorietyNamesTheHueOfTheName) {
  // Pairs of notoriety and expected name hue. Values 0, 3, 5 and 7 share 905, so a value without a
  // colour of its own falls back to that hue.
  const std::pair<uint8_t, uint16_t> kHues[] = {{0, 905}, {1, 90}, {2, 68}, {3, 905}, {4, 44}, {5, 905}, {6, 38}, {7, 905}};
  std::vector<Bytes> packets;
  for (const auto& [notoriety, hue] : kHues) {
    // One serial for each notoriety, for example 0x104 for 4, so that the mobiles stand side by
    // side and can be checked after a single delivery.
    Mobile mobile = Stranger(0x100 + notoriety);
    mobile.notoriety = notoriety;
    packets.push_back(testshard::MobilePacket(mobile));
  }
  ASSERT_TRUE(Deliver(packets));
  for (const auto& [notoriety, hue] : kHues) EXPECT_EQ(pCharacterList.Get(0x100 + notoriety)->nameHue, hue) << notoriety;
}

// A moving packet updates a listed character but never creates one, unlike the full mobile packet.
// Body, hue, flags, direction and name hue change at once; the new position only becomes the
// destination.
TEST_F(MobilePackets, AKnownMobileWalksAndAnUnknownOneIsIgnored) {
  Mobile mobile = Stranger(0x5678);
  ASSERT_TRUE(Deliver({testshard::MobilePacket(mobile)}));
  mobile.x += 1;
  mobile.z = kYardZ + 2;
  mobile.body = 0x192;
  mobile.direction = 2;
  mobile.hue = 0x8123;
  mobile.flags = 0x40;
  mobile.notoriety = 4;
  // Copied after the changes, so the two packets differ in nothing but the serial, and only the
  // missing character can explain why the second has no effect.
  Mobile unknown = mobile;
  unknown.serial = 0x9999;
  ASSERT_TRUE(Deliver({testshard::MobileMovingPacket(mobile), testshard::MobileMovingPacket(unknown)}));
  const cCharacter* character = pCharacterList.Get(0x5678);
  EXPECT_TRUE(character->moving);
  EXPECT_EQ(character->x, kStartX + 2);  // it walks there in the game steps
  EXPECT_EQ(character->destX, kStartX + 3);
  EXPECT_EQ(character->destZ, kYardZ + 2);
  EXPECT_EQ(character->body, 0x192);
  EXPECT_EQ(character->hue, 0x123);
  EXPECT_EQ(character->direction, 2);
  EXPECT_EQ(character->flags, 0x40);
  EXPECT_EQ(character->nameHue, 44);
  EXPECT_EQ(pCharacterList.Get(0x9999), nullptr);
}

TEST_F(MobilePackets, ThePlayerPacketPlacesThePlayerAndForgetsTheStepsOnTheWay) {
  // Puts one unanswered step into the queue, so that there is something for the player packet to
  // forget.
  ASSERT_TRUE(pClient->Walk(kStartDirection));
  ASSERT_EQ(pClient->WalkQueue().size(), 1u);
  ASSERT_TRUE(Deliver({testshard::PlayerPacket(kPlayer, 0x190, kStartX - 10, kStartY - 3, kYardZ, 4)}));
  EXPECT_TRUE(pClient->WalkQueue().empty());
  // The sequence starts over together with the queue; a number left from the dropped step would no
  // longer match any step on the way.
  EXPECT_EQ(pClient->GetWalkSequence(), 0);
  EXPECT_EQ(pClient->GetPlayerX(), kStartX - 10);
  EXPECT_EQ(pClient->GetPlayerY(), kStartY - 3);
  EXPECT_EQ(pClient->GetDirection(), 4);
  const cCharacter* player = pClient->GetPlayerCharacter();
  EXPECT_EQ(player->x, kStartX - 10);
  // The destination moves along with the position and moving is off. Otherwise the character would
  // walk back towards the place it was heading for.
  EXPECT_EQ(player->destY, kStartY - 3);
  EXPECT_FALSE(player->moving);
  EXPECT_EQ(player->direction, 4);
  float x = 0, y = 0, z = 0;
  // The camera is placed at once too, not on the next game step.
  pCamera.GetPosition(x, y, z);
  EXPECT_EQ(x, kStartX - 10);
  EXPECT_EQ(y, kStartY - 3);
  EXPECT_EQ(z, kYardZ);
}

// Each status type carries more fields than the ones before: type 0 only name, hits and the rename
// byte, type 1 also the attributes up to weight, type 3 the stat cap and followers, type 4
// resistances, luck, damage and tithing. Fields the type lacks must stay zero.
TEST_F(MobilePackets, AStatusCarriesAsManyValuesAsItsType) {
  testshard::Status status;
  status.name = "Dupre the Paladin of Trinsic";
  // Nearly every number here is different, so a value read from a neighbour's place shows up in
  // the checks. The rename byte 255 is expected to become a plain 1.
  status.hits = 70, status.maxHits = 71, status.rename = 255;
  status.sex = 1, status.strength = 72, status.dexterity = 73, status.intelligence = 74;
  status.stamina = 75, status.maxStamina = 76, status.mana = 77, status.maxMana = 78, status.gold = 100000;
  status.armour = 79, status.weight = 80, status.statCap = 225, status.followers = 2, status.maxFollowers = 5;
  status.fire = 81, status.cold = 82, status.poison = 83, status.energy = 84, status.luck = 85;
  status.minDamage = 86, status.maxDamage = 87, status.tithing = 88;
  for (uint8_t type = 0; type <= 4; ++type) {
    SCOPED_TRACE(type);
    // A fresh character for each type. With a shared one, values left by an earlier status could
    // hide a field that was wrongly read or skipped.
    status.serial = 0x200 + type;
    status.type = type;
    ASSERT_TRUE(Deliver({testshard::MobilePacket(Stranger(status.serial)), testshard::StatusPacket(status)}));
    const cCharacter* character = pCharacterList.Get(status.serial);
    const cCharacterStatus& s = character->status;
    EXPECT_EQ(character->name, status.name);
    EXPECT_EQ(s.hits, 70);
    EXPECT_EQ(s.maxHits, 71);
    EXPECT_EQ(s.renameAllowed, 1);
    EXPECT_EQ(s.maxMana, type >= 1 ? 78 : 0);
    EXPECT_EQ(s.gold, type >= 1 ? 100000u : 0u);
    // Type 2 is held to the same values as type 1: the next fields start at type 3.
    EXPECT_EQ(s.weight, type >= 1 ? 80 : 0);
    EXPECT_EQ(s.statCap, type >= 3 ? 225 : 0);
    EXPECT_EQ(s.maxFollowers, type >= 3 ? 5 : 0);
    EXPECT_EQ(s.fireResistance, type == 4 ? 81 : 0);
    EXPECT_EQ(s.luck, type == 4 ? 85 : 0);
    EXPECT_EQ(s.minDamage, type == 4 ? 86 : 0);
    EXPECT_EQ(s.maxDamage, type == 4 ? 87 : 0);
    EXPECT_EQ(s.tithingPoints, type == 4 ? 88u : 0u);
    // One event for two packets: the mobile packet raises none, and the status gives serial and
    // type.
    EXPECT_EQ(TakeEvents(), Events{"net_status(" + std::to_string(status.serial) + "," + std::to_string(type) + ")"});
  }
  // Every value of the last type in its place.
  const cCharacterStatus& s = pCharacterList.Get(0x204)->status;
  EXPECT_EQ(std::vector<int>({s.sex, s.strength, s.dexterity, s.intelligence, s.stamina, s.maxStamina, s.mana, s.armour,
                              s.followers, s.coldResistance, s.poisonResistance, s.energyResistance}),
            std::vector<int>({1, 72, 73, 74, 75, 76, 77, 79, 2, 82, 83, 84}));
  // Another rename byte forbids it; a status of a mobile the client does not know is dropped.
  status.serial = 0x204, status.rename = 1;
  status.type = 0;
  testshard::Status unknown = status;
  unknown.serial = 0x999;
  ASSERT_TRUE(Deliver({testshard::StatusPacket(status), testshard::StatusPacket(unknown)}));
  EXPECT_EQ(pCharacterList.Get(0x204)->status.renameAllowed, 0);
  // A single event shows that the status for the unknown serial was dropped before the script
  // heard of it.
  EXPECT_EQ(TakeEvents(), Events{"net_status(516,0)"});
}

TEST_F(MobilePackets, HitsManaAndStaminaChangeOnTheirOwn) {
  // The packet carries the maximum first and the current value second, so 50, 40 means 40 of 50
  // hits. The last packet names an unknown mobile and must change nothing.
  ASSERT_TRUE(Deliver({testshard::MobilePacket(Stranger(0x300)), testshard::StatChangePacket(0xA1, 0x300, 50, 40),
                       testshard::StatChangePacket(0xA2, 0x300, 60, 30), testshard::StatChangePacket(0xA3, 0x300, 70, 20),
                       testshard::StatChangePacket(0xA1, 0x999, 1, 1)}));
  const cCharacterStatus& s = pCharacterList.Get(0x300)->status;
  EXPECT_EQ(std::vector<int>({s.hits, s.maxHits, s.mana, s.maxMana, s.stamina, s.maxStamina}),
            std::vector<int>({40, 50, 30, 60, 20, 70}));
  // The events turn the order round, current value before maximum. The stat numbers don't follow
  // the packet ids: mana from 0xA2 is 3 and stamina from 0xA3 is 2. 768 is 0x300.
  EXPECT_EQ(TakeEvents(), (Events{"net_statchange(768,1,40,50)", "net_statchange(768,3,30,60)",
                                  "net_statchange(768,2,20,70)"}));
}

TEST_F(MobilePackets, SkillsComeAsListsOrOneAtATime) {
  // Each entry is id, value, base value, lock and cap.
  const std::vector<testshard::Skill> list = {{1, 100, 90, 0, 1000}, {5, 500, 450, 1, 1200}, {54, 10, 10, 2, 800}};
  ASSERT_TRUE(Deliver({testshard::SkillsPacket(0, list)}));
  const cCharacter* player = pClient->GetPlayerCharacter();
  ASSERT_EQ(player->skills.size(), 3u);
  const cSkillEntry& magery = player->skills.at(5);
  // List type 0 has no caps on the wire, so the 1200 given above is not sent and the stored cap
  // stays 0.
  EXPECT_EQ(std::vector<int>({magery.value, magery.baseValue, magery.lock, magery.cap}),
            std::vector<int>({500, 450, 1, 0}));
  // The same list as type 2 does carry caps, and it overwrites the entries already there.
  ASSERT_TRUE(Deliver({testshard::SkillsPacket(2, list)}));
  EXPECT_EQ(player->skills.at(5).cap, 1200);
  EXPECT_EQ(player->skills.at(54).lock, 2);
  EXPECT_EQ(TakeEvents(), (Events{"net_skills(0,0)", "net_skills(0,0)"}));

  // Three single updates: 0xDF carries a cap, 0xFF does not, and 0x07 is no known type, so its
  // skill 2 is not stored although the script still gets an event.
  ASSERT_TRUE(Deliver({testshard::SkillsPacket(0xDF, {{5, 510, 460, 0, 1300}}),
                       testshard::SkillsPacket(0xFF, {{1, 0, 0, 0, 0}}), testshard::SkillsPacket(0x07, {{2, 9, 9, 0, 0}})}));
  EXPECT_EQ(player->skills.at(5).value, 510);
  EXPECT_EQ(player->skills.at(5).cap, 1300);
  EXPECT_EQ(player->skills.at(1).value, 0);
  // Skill 1 had a cap of 1000 from the second list. An update without a cap sets it back to 0
  // instead of keeping the old one.
  EXPECT_EQ(player->skills.at(1).cap, 0);
  EXPECT_EQ(player->skills.count(2), 0u);
  EXPECT_EQ(TakeEvents(), (Events{"net_skills(510,510)", "net_skills(0,0)", "net_skills(0,0)"}));
}

TEST_F(MobilePackets, AListOfMoreThanAHundredSkillsStopsAtTheHundredth) {
  std::vector<testshard::Skill> list;
  // Ids run from 1 to 101, one more than the client takes, so a missing 101 shows that the end of
  // the list was cut.
  for (uint16_t id = 1; id <= 101; ++id) list.push_back({id, id, id, 0, 0});
  ASSERT_TRUE(Deliver({testshard::SkillsPacket(0, list)}));
  EXPECT_EQ(pClient->GetPlayerCharacter()->skills.size(), 100u);
  EXPECT_EQ(pClient->GetPlayerCharacter()->skills.count(101), 0u);
}

TEST_F(MobilePackets, WarModeAttackDeathAnimationLightAndPaperdoll) {
  ASSERT_TRUE(Deliver({testshard::WarModePacket(1), testshard::AttackReplyPacket(0x5678)}));
  EXPECT_TRUE(pClient->warMode);
  EXPECT_TRUE(pClient->GetPlayerCharacter()->warMode);
  EXPECT_EQ(pClient->attackTarget, 0x5678u);
  ASSERT_TRUE(Deliver({testshard::WarModePacket(0)}));
  EXPECT_FALSE(pClient->GetPlayerCharacter()->warMode);
  // Leaving war mode also clears the target that the attack reply set.
  EXPECT_EQ(pClient->attackTarget, 0u);
  EXPECT_EQ(TakeEvents(), (Events{"net_warmodechange(1)", "net_attackreply(22136)", "net_warmodechange(0)"}));

  // The packets for 0x999 name a mobile that isn't listed; they must pass without creating a
  // character or stopping the delivery.
  ASSERT_TRUE(Deliver({testshard::MobilePacket(Stranger(0x400)), testshard::MobilePacket(Stranger(0x401)),
                       testshard::DeathPacket(0x400), testshard::AnimationPacket(0x401, 12, 2),
                       testshard::DeathPacket(0x999), testshard::AnimationPacket(0x999, 12, 2)}));
  EXPECT_EQ(pCharacterList.Get(0x400)->forcedAnimation, 22);
  EXPECT_EQ(pCharacterList.Get(0x401)->forcedAnimation, 14);  // action 12 of a person's body
  EXPECT_EQ(pCharacterList.Get(0x401)->repeatMode, 2);
  // The death is still played after the character's next game step.
  pCharacterList.Handle(0.01f);
  EXPECT_EQ(pCharacterList.Get(0x400)->animation, 22);

  // Light levels are capped at 31, so 40 reaches the script as 31 while 9 passes unchanged. The
  // title of 60 letters has to come through whole.
  ASSERT_TRUE(Deliver({testshard::LightLevelPacket(40), testshard::LightLevelPacket(9),
                       testshard::PaperdollPacket(0x401, std::string(60, 'T'), 3)}));
  // Neither the deaths nor the animations appear here, so those packets raise no script event.
  EXPECT_EQ(TakeEvents(),
            (Events{"net_onlightlevel(31)", "net_onlightlevel(9)", "net_paperdoll(1025," + std::string(60, 'T') + ",3)"}));
}

}  // namespace
