#pragma once

#include <cstdint>
#include <vector>

#include "datawriter/HueWriter.h"

namespace datawriter {

// The demo's hues 1 to 3000, each a ramp of 32 colours from black: hue n walks around the
// colour wheel, except the skin tones, hair colours and text hues of DemoGumpIds.h, which
// look like what they are named.
HueRecord DemoHue(int n);
// hues.mul with all of them.
std::vector<uint8_t> DemoHues();

}  // namespace datawriter
