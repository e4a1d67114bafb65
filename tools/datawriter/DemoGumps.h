#pragma once

#include <string>
#include <vector>

#include "datawriter/Image16.h"

namespace datawriter {

// The screen art of the demo world: every gump of the catalogue DemoGumpIds.h, in id order.
// False with the reason when a font for its lettering cannot be opened.
bool MakeDemoGumps(std::vector<IdImage>& gumps, std::string& error);

}  // namespace datawriter
