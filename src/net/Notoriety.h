#pragma once

#include <cstdint>

// The hue of a mobile's name for the notoriety byte of the mobile packets.
inline uint16_t NotorietyHue(uint8_t notoriety) {
  switch (notoriety) {
    case 1: return 90;   // innocent
    case 2: return 68;   // ally
    case 4: return 44;   // criminal
    case 6: return 38;   // murderer
    default: return 905;
  }
}
