/*
 * Writes raw RGB rows to a PNG in the build tree through libpng's simplified API.
 */
#include "support/Screenshot.h"

#include <png.h>

#include <cstring>
#include <filesystem>

namespace testsupport {

bool SaveScreenshot(const std::string& name, int width, int height, const uint8_t* rgb, int stride) {
  const std::filesystem::path folder = std::filesystem::path(QUARN_BINARY_DIR) / "screenshots";
  // A folder that cannot be made is not reported here; the write below then fails and returns
  // false.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  png_image image;
  memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, (folder / (name + ".png")).c_str(), 0, rgb, stride, nullptr) != 0;
}

}  // namespace testsupport
