#pragma once

#include <cstdint>
#include <string>

// What the player chose for a new character, in the order the scripts fill it in; the creation
// request writes the fields in the wire's own order.
struct CharacterCreation {
  std::string name;  // at most 30 bytes are sent
  uint8_t sex = 0;
  uint8_t strength = 0, dexterity = 0, intelligence = 0;
  uint8_t skill1 = 0, skill2 = 0, skill3 = 0;
  uint8_t skill1Value = 0, skill2Value = 0, skill3Value = 0;
  uint16_t skinHue = 0;
  uint16_t hairStyle = 0, hairHue = 0;
  uint16_t facialHairStyle = 0, facialHairHue = 0;
  uint16_t startLocation = 0;
  uint16_t slot = 0;
  uint16_t pantsHue = 0, shirtHue = 0;
};
