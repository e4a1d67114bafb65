#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// Writes RGB pixels, three bytes each and `stride` bytes from one row to the next, as
// build/screenshots/NAME.png; false when it cannot be written. A negative stride reads the rows
// bottom-up from the start of the pixels, as GL stores them.
bool SaveScreenshot(const std::string& name, int width, int height, const uint8_t* rgb, int stride);

}  // namespace testsupport
