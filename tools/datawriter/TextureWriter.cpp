/*
 * Draws the program's textures by formula and writes them as PNG and JPEG files. The drawing
 * functions fill an ImageRGBA, from which the encoders take their pixels: PngBytes encodes in
 * memory and WritePng puts the result on disk, while WriteJpeg sends row after row to an open
 * file. WriteProgramTextures stops at the first step that returns false, with the reason in error,
 * and leaves the files written before it in place.
 */
#include "datawriter/TextureWriter.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "datawriter/ByteWriter.h"
#include "datawriter/DemoParticles.h"

namespace datawriter {

// Red is the top byte of rgba and alpha the lowest: 0x3C78D2FF fills the image with opaque 60,
// 120, 210. The default 0 gives transparent black.
ImageRGBA::ImageRGBA(int width, int height, uint32_t rgba) : width(width), height(height) {
  pixels.resize(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = uint8_t(rgba >> 24);
    pixels[i + 1] = uint8_t(rgba >> 16);
    pixels[i + 2] = uint8_t(rgba >> 8);
    pixels[i + 3] = uint8_t(rgba);
  }
}

// The caller keeps x and y inside the image. In an image 64 wide, pixel (2, 1) starts at byte (1 *
// 64 + 2) * 4 = 264.
void ImageRGBA::Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  uint8_t* pixel = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  pixel[0] = r;
  pixel[1] = g;
  pixel[2] = b;
  pixel[3] = a;
}

namespace {

bool MakeFolderOf(const std::string& path, std::string& error) {
  std::error_code failed;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has an empty parent and needs no folder. A folder that exists already is not
  // an error.
  if (!folder.empty()) std::filesystem::create_directories(folder, failed);
  if (failed) error = "cannot make the folder of " + path + ": " + failed.message();
  return !failed;
}

}  // namespace

bool PngBytes(const ImageRGBA& image, bool alpha, std::vector<uint8_t>& out, std::string& error) {
  png_image png;
  memset(&png, 0, sizeof(png));
  // libpng's simplified interface wants the struct zeroed and its version set before any call.
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgb;
  const void* pixels = image.pixels.data();
  if (!alpha) {
    png.format = PNG_FORMAT_RGB;
    // Copies bytes i to i + 2 of each pixel; the end pointer at the alpha byte is not included.
    for (size_t i = 0; i < image.pixels.size(); i += 4) rgb.insert(rgb.end(), &image.pixels[i], &image.pixels[i + 3]);
    pixels = rgb.data();
  }
  png_alloc_size_t size = 0;
  // The first call finds the encoded size, the second encodes into a buffer of that size. The 0
  // after the pixels is the row stride and means rows packed without gaps.
  if (png_image_write_get_memory_size(png, size, 0, pixels, 0, nullptr)) {
    out.resize(size);
    if (png_image_write_to_memory(&png, out.data(), &size, 0, pixels, 0, nullptr)) {
      out.resize(size);
      return true;
    }
  }
  error = std::string("cannot encode a PNG image: ") + png.message;
  return false;
}

bool WritePng(const std::string& path, const ImageRGBA& image, bool alpha, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!MakeFolderOf(path, error) || !PngBytes(image, alpha, bytes, error)) return false;
  if (WriteFile(path, bytes)) return true;
  error = "cannot write " + path;
  return false;
}

bool WriteJpeg(const std::string& path, const ImageRGBA& image, std::string& error) {
  if (!MakeFolderOf(path, error)) return false;
  // The pointer closes the file on return, after libjpeg has finished with it.
  std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(path.c_str(), "wb"), fclose);
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  jpeg_compress_struct jpeg;
  jpeg_error_mgr errors;
  // The error manager has to be in place before jpeg_create_compress, which may already report
  // through it.
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  jpeg_stdio_dest(&jpeg, file.get());
  jpeg.image_width = JDIMENSION(image.width);
  jpeg.image_height = JDIMENSION(image.height);
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first. They also set a quality, so ours
  // has to come after them.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, 95, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<uint8_t> row(size_t(image.width) * 3);
  // jpeg_write_scanlines moves next_scanline on, which ends the loop. Each row is repacked from
  // four bytes a pixel to three.
  while (jpeg.next_scanline < jpeg.image_height) {
    const uint8_t* source = &image.pixels[size_t(jpeg.next_scanline) * size_t(image.width) * 4];
    for (int x = 0; x < image.width; ++x) memcpy(&row[size_t(x) * 3], source + size_t(x) * 4, 3);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  return true;
}

namespace {

constexpr int kSkySize = 128;

// A side of the sky: pale at the horizon (the middle row), deep blue above, the haze of the
// fog's grey below, so that the seam with the fogged ground does not show.
ImageRGBA SkySide() {
  ImageRGBA image(kSkySize, kSkySize);
  for (int y = 0; y < kSkySize; ++y) {
    const float height = 1.0f - 2.0f * float(y) / float(kSkySize - 1);  // 1 at the top, -1 at the bottom
    const float up = height > 0 ? height : 0;
    for (int x = 0; x < kSkySize; ++x) {
      // From row 64 down, up is 0 and the colour stays at 170, 200, 230.
      image.Set(x, y, uint8_t(170 - 110 * up), uint8_t(200 - 80 * up), uint8_t(230 - 20 * up));
    }
  }
  return image;
}

// The colour 60, 120, 210 is also that of SkySide's top row, so the faces meet without an edge;
// change both together.
ImageRGBA SkyTop() { return ImageRGBA(kSkySize, kSkySize, 0x3C78D2FFu); }

// Blue-green with gentle ripples; the renderer gives it its translucency (24-bit pixels).
ImageRGBA Water() {
  constexpr int kSize = 64;
  ImageRGBA image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Close to four waves across and three down fit into 64 pixels, so tiles laid side by side
      // nearly match. The ripple stays within -1 and 1, which keeps every channel in a byte: red
      // runs from 18 to 42.
      const float ripple = std::sin(float(x) * 0.39f) * std::cos(float(y) * 0.29f);
      image.Set(x, y, uint8_t(30 + 12 * ripple), uint8_t(90 + 20 * ripple), uint8_t(150 + 25 * ripple));
    }
  }
  return image;
}

// A soft dark disc that lies under every character: darkest in the middle, fading out to
// nothing at the edge of the cell.
ImageRGBA CharacterShadow() {
  constexpr int kSize = 64;
  ImageRGBA image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The half pixel measures from pixel centres, which makes the disc symmetrical in the cell.
      const float dx = (float(x) + 0.5f) / kSize - 0.5f, dy = (float(y) + 0.5f) / kSize - 0.5f;
      // 1 in the middle and 0 from half a cell outwards, so the corners stay clear.
      const float edge = 1 - std::min(1.0f, std::sqrt(dx * dx + dy * dy) * 2);
      // A smooth step instead of a straight ramp, without a visible rim: edge 0.5 gives alpha 80,
      // and 160 is the limit.
      image.Set(x, y, 0, 0, 0, uint8_t(160 * edge * edge * (3 - 2 * edge)));
    }
  }
  return image;
}

}  // namespace

bool WriteProgramTextures(const std::string& folder, std::string& error) {
  const std::string textures = folder + "/textures/";
  if (!WritePng(textures + "water1.png", Water(), false, error)) return false;
  if (!WritePng(textures + "char_shadow.png", CharacterShadow(), true, error)) return false;
  const ImageRGBA side = SkySide();
  for (const auto& [name, image] : DemoParticles::Textures()) {
    if (!WritePng(textures + name, image, true, error)) return false;
  }
  // One image serves all four sides, since its colour depends on the row alone. No bottom face is
  // written.
  for (const char* face : {"east", "west", "north", "south"}) {
    if (!WriteJpeg(textures + "skybox/skybox_" + face + ".jpg", side, error)) return false;
  }
  return WriteJpeg(textures + "skybox/skybox_top.jpg", SkyTop(), error);
}

int RunTexturesCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return 2;
  std::string error;
  if (WriteProgramTextures(args[0], error)) return 0;
  fprintf(stderr, "quarn-datawriter: %s\n", error.c_str());
  return 1;
}

}  // namespace datawriter
